#pragma once
// The 24 pictures of the folder tree, 19 x 18 pixels, drawn in code: a folder coloured by its
// kind (0 user folder, 1 Favourites, 2 ALL, 3 DGNA, 4 UDSL, 5 Background), greyed when the
// folder is disabled (+ 6), with an arrow on the folder attached by default (+ 12).

#include <QIcon>

QIcon FolderImage(int image);
