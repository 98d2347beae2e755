// The start-up routine's rules, free of windows: the installation test with the working folders it
// creates, and whether the what's-new window is offered today.
#pragma once

#include "platform/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The program files and folders that must be there, in the order tested (a name ending in ".exe" is
// the program file of that name without it).
inline const QStringList kRequiredInstallationItems{QStringLiteral("Uploader"), QStringLiteral("Kalvenstor"),
                                                    QStringLiteral("Data"), QStringLiteral("Data/flash"),
                                                    QStringLiteral("Data/Thumb")};
// The working folders below Data, created in this order when missing.
inline const QStringList kWorkingFolders{
    QStringLiteral("Album"),    QStringLiteral("background"), QStringLiteral("border"),
    QStringLiteral("fonts"),    QStringLiteral("index"),      QStringLiteral("Layout"),
    QStringLiteral("Mask"),     QStringLiteral("MyTemplate"), QStringLiteral("resource"),
    QStringLiteral("template"), QStringLiteral("Update"),     QStringLiteral("xml")};

inline constexpr char16_t kUpdaterProgram[] = u"Kalvenstor";

// CheckInstallation: the first item missing fails (naming it) and nothing after it is tested or
// created; with all five present the missing working folders are created.
[[nodiscard]] Result<void> CheckInstallation(const QString& app_folder);

// The settings of the what's-new window in ShowMessage.ini (settings_keys.h).
inline const QDate kDefaultHideDate{2015, 5, 8};

struct WhatsNewSetting {
  bool hide = false;
  QDate hide_date = kDefaultHideDate;
};
// Reads HideMsg (a whole number, non-zero hides) and HideDate ("yyyy/mm/dd") of section SETTING; a
// key that is missing or does not convert keeps its default.
WhatsNewSetting ReadWhatsNewSetting(const QString& app_folder);
// Offered unless hidden on the same calendar day (any day after the hiding day offers it again).
bool OfferWhatsNew(const WhatsNewSetting& setting, const QDate& today);
