// What a scanner or a phone does to a page on its way to the reader: the
// paper turned, shifted, scaled and seen in perspective against what lies
// round it, lit unevenly, blurred, noisy, compressed as JPEG or cut to one
// bit a pixel; and pages that hold no sheet at all.
#pragma once

#include <opencv2/core.hpp>
#include <random>

#include "talscan/sheet_layout.h"

namespace tal::talscan::testing {

enum class Bilevel {
  kNone,
  kThreshold,  // black below a fixed grey
  kDither,     // error diffusion, which keeps greys as dot densities
};

struct Distortion {
  double rotation = 0;       // degrees, clockwise as seen on the image
  bool upside_down = false;  // fed the other way round: half a turn more
  Point shift;               // the paper's centre off the image's, mm
  double scale = 1;          // the paper's size on the image against its dpi
  double perspective = 0;    // each corner moved up to this share of the page's longer side
  double margin = 0;         // the view round the page, a share of its size on each side
  double background = 245;   // the grey round the paper: a scanner's lid, or a darker table
  double darkest_light = 1;  // uneven light: the dimmest share of full light on the image
  double noise = 0;          // the sensor's noise, standard deviation in grey levels
  double blur = 0;           // Gaussian sigma in pixels at 200 dpi, as much at any dpi
  int jpeg_quality = 0;      // saved as JPEG at this quality; 0 not
  Bilevel bilevel = Bilevel::kNone;
  double bilevel_threshold = 128;
};

// A phone held over a sheet on a table: turned 4 degrees, shifted 4 mm,
// seen in 3 % perspective with the table round it, lit down to 0.6, with
// noise 6, blur 1.2 px and JPEG quality 40 (the most of each, for varied()).
Distortion phone_photo();

// A distortion drawn at random within the given one: the turn and the
// shift up to theirs either way, the scale between 1 and its, the light
// between its darkest and even, the noise and the blur up to theirs, the
// JPEG quality between its and 90; the rest as given.
Distortion varied(const Distortion& most, std::mt19937& random);

// The page image made at `dpi` as the scan shows it.
cv::Mat distorted(const cv::Mat& page, double dpi, const Distortion& distortion, std::mt19937& random);

// Pages on which no sheet is to be found: an empty sheet of paper, and a
// photo-like jumble of shapes, shades and text.
cv::Mat blank_page(cv::Size size, std::mt19937& random);
cv::Mat photo_page(cv::Size size, std::mt19937& random);

}  // namespace tal::talscan::testing
