#pragma once
// Readers of the boards other tile games keep, from their bytes. Each
// refuses what it cannot read with a message naming the place in the file;
// a refused file changes nothing else.
#include <string>
#include <string_view>
#include <vector>

#include "model/layout.h"

namespace kobanu {

// A layout file of KMahjongg ("kmahjongg-layout-v1.0" or "-v1.1"): the size
// in quarter tiles (width, height: each character is half a tile across and
// half a tile down, so its units are ours) and depth, fixed at 32 x 16 x 5 in
// v1.0 and given as lines "w..", "h..", "d.." in v1.1; then one text grid per
// level, bottom level first, where a tile shows as its four corners 1 2 over
// 4 3 and '.' is empty. Lines starting with '#' are comments. The layout is
// named name; its places come in reading order (SortPlaces).
bool ReadKmahjonggLayout(std::string_view bytes, const std::string& name, Layout& out, std::string& error);

// A map file of GNOME Mahjongg: <mahjongg> holding <map name="..."> elements,
// each of <layer z="..."> elements holding <tile x y>, <row left right y>,
// <column x top bottom> and <block left right top bottom>, in tile units
// with halves (a row or column steps one tile, ends included). Every map of
// the file, in its order, each in reading order.
bool ReadMapFile(std::string_view bytes, std::vector<Layout>& maps, std::string& error);

// Which of the two a file's bytes look like.
enum class LayoutFormat { Kmahjongg, Map, Unknown };
LayoutFormat GuessLayoutFormat(std::string_view bytes);

} // namespace kobanu
