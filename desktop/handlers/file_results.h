#pragma once
// What the result dialog of a setup file says: an open's outcome, where a
// save in file mode wrote the file, and what a merge made pending.
//
// Threads: the main thread only (the entities are the main thread's).

#include "desktop/models/file_open_result.h"

#include <QString>

#include <functional>

namespace QuenbyMessages {
class MergeConfigurationFileResponse;
} // namespace QuenbyMessages

namespace QuenbyMessages::Data {
class Resource;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class FileModeModel;
class VisualStateModel;

// An open's outcome: the dialog tells it by `code`, so an earlier save's or
// merge's text goes.
void showOpenResult(FileModeModel& fileMode, VisualStateModel& visualState, FileOpenResult::Type code);

// A save's or a merge's outcome, told as `text` under `title`.
void showFileResult(FileModeModel& fileMode, VisualStateModel& visualState, const QString& title, const QString& text);

QString savedFileText(const QString& path);

// Nothing changed, or how many of each kind the merge made pending; a
// resource record is counted only when `counted` takes it, as the merge
// skips the others.
QString mergedFileText(const QuenbyMessages::MergeConfigurationFileResponse& response,
                       const std::function<bool(const QuenbyMessages::Data::Resource&)>& counted);

} // namespace tavro_desktopclient
