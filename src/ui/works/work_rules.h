// The rules of work management that need no window: the works that the program folder holds (with
// their covers, names and products, older works told apart), the checks of a new work name,
// deleting a stored work, and the photo paths that the new-work wizard hands to its task.
#pragma once

#include "engine/output/work_copy.h"
#include "platform/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// Works of the older format: their file extension, and the sign that opens their file.
inline constexpr char kOlderWorkExtension[] = "alb";
inline constexpr char kOlderWorkSign[] = "ABUM";

// One work of the works folder as the list shows it.
struct StoredWork {
  QString work_file;          // the work file (a real path)
  QString folder_name;        // its folder under the works folder
  QString name;               // the work's name from its description; the folder's name when it has none
  QString product_name;       // from the description, may be empty
  QString product_type;       // ProType from the description
  QDateTime modified;         // of the work file
  QByteArray cover;           // the cover picture (JPEG) of the work file; empty when it has none
  bool older_format = false;  // a work of the older format: listed, never opened
};

// Every work of the works folder, the last changed first: each sub-folder that holds a work file
// (its own name + ".wrk" first, else any ".wrk"), or a work of the older format (a ".alb" file, or a
// work file that opens with the older sign). Folders with neither are left out.
std::vector<StoredWork> ListStoredWorks(const QString& app_folder);

// What a name typed for a new work is worth.
enum class WorkNameCheck { Ok, Empty, NotAFileName, Exists };
// The name as typed: empty (blanks only) or not a valid file name, or a work folder of that name
// exists already (letter case ignored, as the path resolver finds folders).
WorkNameCheck CheckNewWorkName(const QString& app_folder, const QString& name);

// Deletes a work's folder with everything in it. Only a folder name as the list gives it (a plain
// name, also behind one leading dot) directly below the works folder is taken, so that a name read
// from a file can reach nothing else.
Result<void> DeleteStoredWork(const QString& app_folder, const QString& folder_name);

// The page counts the work settings offer for a product, from its smallest to its largest count;
// one count (the default, at least 1) when the product gives no range.
std::vector<int> PageCountChoices(int min_pages, int max_pages, int default_pages);

// The language text that tells the user what is wrong with a name (0 for a good one).
int WorkNameCheckText(WorkNameCheck check);

// The four book classes that size their own page lists: the work settings write no page count for
// them.
bool SizesItsOwnPageList(const QString& product_type);
