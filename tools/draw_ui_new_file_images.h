// The pictures of the device family sheet: an icon per family for its side bar and a picture of
// each device type, the family told by its colour and its housing, the type by its label.
#pragma once

void NewFileImages();
