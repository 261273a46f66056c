/*
 * Hands the path unchanged to ListingFindsEntry and returns its answer.
 */
#include "If_DirExist.h"

#include "FileChecks.h"

bool DirExist(const std::string& path) { return ListingFindsEntry(path); }
