#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

class TOCacheDanychB;

// The texts and file names of messages to in-cab terminals: the formatted form (title, operator,
// lines joined by "|", attachment lines) for terminals that take it, the plain one-line form for
// the others, the coordinates of route and point blocks, the driver's "<TCH>" block, and the name
// an attachment gets in the terminal's document folder with its size limit.
//
// The editor's text is what a plain-text editor gives: lines separated by "\n". CR LF and a lone
// CR are taken as line breaks too, so a text that came back from a message reads the same.
namespace KomRQ {

inline constexpr qint64 kMaksRozmiarZalacznika = 2000000;
inline constexpr qint64 kMaksRozmiarAPK = 20000000;

// Attachment types of the terminal's document folder.
inline constexpr std::uint32_t kTypPliku = 0;
inline constexpr std::uint32_t kTypTrasyBinarnej = 1; // ".trz"
inline constexpr std::uint32_t kTypTrasyPTV = 6;      // ".bcr"

// Whether the vehicle's terminal takes the formatted form: its device settings (KST11 bit 22).
// Without the vehicle cache the plain form is the safe answer.
bool FormatSformatowany(bool kst11Bit22);
bool FormatSformatowany(std::int32_t sn, TOCacheDanychB *cache);

// The title, "#" and the operator when one is given, then every line of the text and one
// "<ZALWYS>name</ZALWYS>" line per uploaded attachment, each line opened by "|".
QString TekstSformatowany(const QString &tytul, const QString &operatorNazwa, const QString &tekst,
                          const QStringList &zalaczniki = {});
// The text without Polish letters on one line, "; " where the lines met.
QString TekstProsty(const QString &tekst);
// The form the vehicle takes; attachments go only with the formatted form.
QString TekstWiadomosci(bool sformatowany, const QString &tytul, const QString &operatorNazwa,
                        const QString &tekst, const QStringList &zalaczniki = {});

// The editor's text with every line break as CR LF.
QString KonceLiniiCRLF(const QString &tekst);

// A coordinate in 7 significant digits with a decimal point, whatever the locale says.
QString TekstWspolrzednej(double stopnie);
// "latitude,longitude", as the route and point blocks hold a point.
QString TekstPunktu(double szerokosc, double dlugosc);

// The two numbers of the first "<TCH>" ... "</TCH>" block of a driver's text: on each side of ";"
// only the digits count (none gives 0); without ";" the whole content is the first and the second
// is 0. Nothing when the text holds no whole block.
struct TBlokTCH
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    friend bool operator==(const TBlokTCH &, const TBlokTCH &) = default;
};
std::optional<TBlokTCH> CzytajTCH(QStringView tekst);

// 1 for a name ending in "trz", 6 for "bcr" (exactly these letters), otherwise 0.
std::uint32_t TypZalacznika(const QString &plik);
// The attachment's name in the terminal's folder: the serial, the file's own name with "_" made
// "-" (its last four characters as the extension, the rest cut to 20 as the base), the type as
// eight hex digits, "00" and the message time as yymmddhhnnss.
QString NazwaZalacznika(std::int32_t sn, const QString &plik, TDateTime czasKomunikatu);
// 20,000,000 bytes for an "APK" (any case), 2,000,000 for every other file.
qint64 LimitRozmiaru(const QString &plik);
bool RozmiarDozwolony(const QString &plik, qint64 rozmiar);

} // namespace KomRQ
