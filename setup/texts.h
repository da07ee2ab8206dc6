#pragma once

#include <string_view>

// Every text the installer shows besides its configuration slots (UTF-8).

namespace setup::text {

inline constexpr std::string_view kErrorCaption = "Fehler";
inline constexpr std::string_view kMustStartFromDiskette = " muß von einem Disketten-Laufwerk gestartet werden.";
inline constexpr std::string_view kDriveMissing = "Laufwerk-Angabe fehlt oder zu lang";
inline constexpr std::string_view kDriveWrong = "Laufwerk-Angabe falsch";
inline constexpr std::string_view kTargetIsSource = "Installations-Directory muß ungleich Quell-Directory sein.";
inline constexpr std::string_view kCannotCreateDirectory = "Fehler beim Anlegen ";
inline constexpr std::string_view kDirectoryLabel = "Installations-Directory:";
inline constexpr std::string_view kOk = "&Ok";
inline constexpr std::string_view kCancel = "&Abbrechen";
// Buttons of message boxes.
inline constexpr std::string_view kBoxOk = "OK";
inline constexpr std::string_view kBoxCancel = "Abbrechen";
inline constexpr std::string_view kBoxYes = "&Ja";
inline constexpr std::string_view kBoxNo = "&Nein";

inline constexpr std::string_view kSpacePrefix = "Platz im Laufwerk ";
inline constexpr std::string_view kSpaceSuffix = " reicht nicht für die Installation.";
inline constexpr std::string_view kWrongDiskette = "Sie haben eine falsche Diskette eingelegt. ";
inline constexpr std::string_view kDisketteEmpty = "Die Installations-Diskette ist leer.";
inline constexpr std::string_view kProgram = "Das Programm ";
inline constexpr std::string_view kNotOnDiskettes =
    " kann nicht gestartet werden, weil es nicht auf den Installations-Disketten ist.";
inline constexpr std::string_view kItemNotOnDiskettes =
    " kann nicht eingerichtet werden, weil es nicht auf den Installations-Disketten ist.";
inline constexpr std::string_view kCannotStart = " kann nicht gestartet werden.";
inline constexpr std::string_view kFile = "Die Datei ";
inline constexpr std::string_view kCannotRead = " kann nicht gelesen werden.";
inline constexpr std::string_view kAccessDenied = " Mögliche Ursachen: Datei versteckt, schreibgeschützt, ...";
inline constexpr std::string_view kCannotCreate = " kann nicht erstellt werden.";
inline constexpr std::string_view kSettingUpItems = "Aufruf einrichten";
inline constexpr std::string_view kIncomplete = "Installation nicht vollständig.";

// A menu group that cannot be written (the desktop's menu folders are not writable).
inline constexpr std::string_view kGroupFailed =
    "Die Programmgruppe konnte im Anwendungsmenü nicht eingerichtet werden. Die Dateien sind kopiert; "
    "das Programm lässt sich aus dem Installations-Directory starten.";
// The program file in the target directory keeps its settings when the new one takes them.
inline constexpr std::string_view kSettingsUnknownPrefix = "Die Einstellungen der bisherigen Programmdatei ";
inline constexpr std::string_view kSettingsUnknownSuffix =
    " haben ein unbekanntes Format und werden nicht übernommen. Das Programm beginnt mit seinen "
    "Grundeinstellungen (auch ohne Passwort); die Daten bleiben unverändert.";

}  // namespace setup::text
