// SPDX-License-Identifier: MIT
// One project file as the image compiler takes it: its read result and the name its problems use.
#pragma once

#include "common/file_read.h"

#include <QString>

template <typename Result>
struct Source {
    Result read;
    QString label; // the file's path, or its usual name when it was read from bytes
};

// True when the file can be compiled: Loaded, NotFound (the defaults), or TooManyRows: a list
// longer than its dialog's grid is still compiled, the device tables being larger. Otherwise
// false with error set to the read's problem.
template <typename Data>
[[nodiscard]] bool readable(const Source<ReadResult<Data>> &source, QString &error)
{
    if (source.read.ok() || source.read.status == ReadStatus::TooManyRows)
        return true;
    error = source.read.error;
    return false;
}
