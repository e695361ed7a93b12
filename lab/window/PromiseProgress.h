// A job on the thread pool tells its future how far it has come, in thousandths, and learns from it
// that it is cancelled.
#pragma once

#include "trie/TProgress.h"

#include <QPromise>

inline constexpr int ProgressPermille = 1000; // the futures' progress range, from 0

template <typename Result> TProgress PromiseProgress(QPromise<Result> &Promise)
{
    Promise.setProgressRange(0, ProgressPermille);
    return [&Promise](double Done) {
        Promise.setProgressValue(static_cast<int>(Done * ProgressPermille));
        return !Promise.isCanceled();
    };
}
