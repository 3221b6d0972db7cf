# The two everyday commands: `make run` builds the suite and starts the menu
# program in the working folder; `make test` builds and runs every test.
# `make work` only prepares the working folder; `make fuzz` runs the fuzz
# targets (FUZZ_SECONDS each, in their own clang build folder FUZZ_BUILD).
BUILD ?= build
WORK ?= work
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The command as typed, for messages about missing packages.
REQUESTED = make$(if $(MAKECMDGOALS), $(MAKECMDGOALS))

.PHONY: all build programs work run install test fuzz clean

all: build

# Everything the configuration holds: the programs, and the tests and
# benchmarks when their frameworks are installed.
build:
	.ci/ensure-packages check "$(REQUESTED)" build
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The programs alone: they need nothing but the compiler and CMake.
programs:
	.ci/ensure-packages check "$(REQUESTED)" build
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target programs

# The working folder gets the suite's data files that it does not hold yet,
# and the practice scans' folder SCANS when it has none; files the operator
# changed there are never overwritten.
work:
	mkdir -p $(WORK)
	for f in data/*.DOC; do [ -e "$(WORK)/$${f#data/}" ] || cp "$$f" "$(WORK)/"; done
	[ ! -d data/SCANS ] || [ -e "$(WORK)/SCANS" ] || cp -R data/SCANS "$(WORK)/SCANS"

run: programs work
	cd $(WORK) && PATH="$(abspath $(BUILD))/bin:$$PATH" tl

# The programs into $(DESTDIR)$(PREFIX)/bin, the suite's data files into
# $(DESTDIR)$(PREFIX)/share/talveron, its manual page and README under
# share/man and share/doc; DESTDIR stages a copy for packaging.
PREFIX ?= /usr/local
DESTDIR ?=
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The tests need their frameworks: installed here when run as root, or the
# install command is named and nothing is built.
test:
	.ci/ensure-packages install "make test" build test
	cmake -S . -B $(BUILD) -DTAL_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets need clang and its libFuzzer, installed like the test
# frameworks; any finding stops with status 1 once every target has run.
fuzz:
	.ci/ensure-packages install "$(REQUESTED)" build fuzz
	cmake -S . -B $(FUZZ_BUILD) -DTAL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DTAL_TESTS=OFF -DTAL_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run-targets.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
