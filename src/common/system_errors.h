// The system's reasons for a failed file operation, in Spanish: the system and Qt give them in
// English, and they reach the user in messages such as "No se puede escribir en ...: <reason>".
#pragma once

#include <QString>

class QFileDevice;

// The reason behind a system error number (errno), for the causes a user meets: the disk
// full, no permission, a read-only disk, a missing file or folder... Any other number gives a
// general reason with the number.
QString SystemErrorText(int errorNumber);

// The reason the last operation on the file failed. Call it right after the failure: the
// system's error number is taken then, and the file's own kind of error when that says less.
QString FileErrorText(const QFileDevice& file);
