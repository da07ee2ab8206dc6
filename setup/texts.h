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
// The program file in the target directory keeps its settings when the new one takes them; one
// whose settings cannot be read stays beside the new one under another name.
inline constexpr std::string_view kSettingsUnknownPrefix = "Die Einstellungen der bisherigen Programmdatei ";
inline constexpr std::string_view kSettingsUnknownMiddle =
    " haben ein unbekanntes Format und werden nicht übernommen. Die bisherige Programmdatei bleibt mit "
    "ihren Einstellungen und ihrem Passwort als ";
inline constexpr std::string_view kSettingsUnknownSuffix =
    " erhalten. Das neue Programm beginnt mit seinen Grundeinstellungen (auch ohne Passwort); die Daten "
    "bleiben unverändert.";
inline constexpr std::string_view kCannotKeepPrefix = "Die bisherige Programmdatei ";
inline constexpr std::string_view kCannotKeepSuffix =
    " hat Einstellungen in einem unbekannten Format und lässt sich nicht aufbewahren; sie bleibt unverändert.";

// The program runs from the target directory: nothing may replace its files meanwhile.
inline constexpr std::string_view kRunningMiddle = " läuft noch aus dem Installations-Directory ";
inline constexpr std::string_view kRunningEnd = ". Bitte beenden Sie ";
inline constexpr std::string_view kRunningSuffix = " zuerst und wählen Sie dann erneut \"Ok\". Es wurde nichts kopiert.";

// In tree mode a diskette folder whose name would lead out of the target directory.
inline constexpr std::string_view kBadFolderPrefix = "Der Ordner ";
inline constexpr std::string_view kBadFolderSuffix =
    " auf der Installations-Diskette hat einen unzulässigen Namen (er würde außerhalb des "
    "Installations-Directorys landen).";

// The remover: the group's item "<group> entfernen" starts the installer copied into the
// program directory with this argument.
inline constexpr std::string_view kRemoveArgument = "entfernen";
inline constexpr std::string_view kRemoveItemSuffix = " entfernen";
inline constexpr std::string_view kNoInstallationPrefix = "Im Ordner ";
inline constexpr std::string_view kNoInstallationSuffix =
    " ist keine Installation verzeichnet (die Liste SETUP.LST fehlt oder ist beschädigt). Es wird nichts entfernt.";
inline constexpr std::string_view kRemoveQuestionPrefix = "Soll ";
inline constexpr std::string_view kRemoveQuestionFolder = " aus dem Ordner ";
inline constexpr std::string_view kRemoveQuestionFiles = " entfernt werden?\n\nEntfernt werden die Programmdateien (";
inline constexpr std::string_view kRemoveQuestionMenu = ") und die Einträge im Anwendungsmenü.\n\n";
inline constexpr std::string_view kDataStayPrefix = "Ihre Daten (Konten, Buchungen, Adressen und alle anderen Dateien) bleiben im Ordner ";
inline constexpr std::string_view kRemoveRunningMiddle = " läuft noch aus dem Ordner ";
inline constexpr std::string_view kRemoveRunningSuffix = " zuerst. Es wurde nichts entfernt.";
inline constexpr std::string_view kMenuNotRemoved =
    "Die Einträge im Anwendungsmenü ließen sich nicht entfernen. Es wurde nichts entfernt.";
inline constexpr std::string_view kRemovedSuffix = " wurde entfernt. ";
inline constexpr std::string_view kNotRemovedPrefix = "Diese Dateien ließen sich nicht entfernen: ";

}  // namespace setup::text
