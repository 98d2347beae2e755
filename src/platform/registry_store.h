// The store that stands for the user's registry: one INI file, $XDG_CONFIG_HOME/Velloran/registry.ini
// (~/.config when the variable is unset), with a group per application name or key path. Group
// paths are written with '\' between their parts ("Software\X\Layers", "ZarerOvivu\Settings");
// value names and texts come back exactly as written, slashes, backslashes and blanks included.
#pragma once

#include "platform/result.h"

#include <QString>

// The registry roots that the programs write below. Only the user's own keys are kept.
enum class RegistryRoot { CurrentUser };

class RegistryStore {
 public:
  RegistryStore();
  explicit RegistryStore(QString file) : file_(std::move(file)) {}

  // $XDG_CONFIG_HOME/Velloran/registry.ini, read from the environment when called.
  static QString UserStoreFile();
  const QString& File() const { return file_; }

  // Stores text under name in the group, creating the group. A value needs a name.
  [[nodiscard]] Result<void> WriteString(const QString& group, const QString& name, const QString& text);
  // The text under name in the group, or fallback when the group or the value is not there.
  QString ReadString(const QString& group, const QString& name, const QString& fallback = QString()) const;

 private:
  QString file_;
};
