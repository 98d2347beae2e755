// Makes reads of one chosen file fail part way, so that a test can see what the digest library does
// with a read error: this program's read() stands in front of the C library's for every caller.
#pragma once

#include <QString>

// From now on, the first read of the file at path succeeds and every later one fails with EIO.
void FailReadsAfterTheFirst(const QString& path);
// Ends the fault; answers how many reads of the file failed.
int StopReadFaults();
