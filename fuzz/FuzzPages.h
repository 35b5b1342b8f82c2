// Web pages served from memory to the page reader, for the fuzz targets of the readers of
// pages: each request is answered as a server would, without a network.
#pragma once

#include <string>
#include <vector>

// From now on each request is answered by the next of the pages, in turn (status 200, its
// length announced); once all were served, by an empty page.
void ServeFuzzPages(std::vector<std::string> pages);
