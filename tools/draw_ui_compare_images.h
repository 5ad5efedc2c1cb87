// The images of the comparison with a parameter file: the row marks and the browse button.
#pragma once

void CompareImages();
