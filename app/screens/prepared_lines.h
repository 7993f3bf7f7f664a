#pragma once
// Every line shipped as a prepared picture: the start screen's and home's frame's.
#include "ui/app_mark.h"

namespace corvessa {

QList<appmark::PreparedLine> shippedLines();

} // namespace corvessa
