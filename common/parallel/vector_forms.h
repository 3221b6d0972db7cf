// Loops that the compiler takes many items a step (scoring, tallying and
// summing the marks of every card) come in two forms: one for processors
// with AVX2, whose steps are twice as wide and have a 32-bit multiply, and
// the plain one; the program picks the form the processor runs at its
// start. Written before such a function's declaration.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__AVX2__)
#define TAL_WIDE_VECTOR_FORMS [[gnu::target_clones("arch=x86-64-v3", "default")]]
#else
#define TAL_WIDE_VECTOR_FORMS
#endif
