/*
 * Gives the event code its default report periods, map tile paths, parsed document names and
 * access to fixed binary layouts. The tile paths are built in steps: a base folder comes from the
 * configuration or from the second-folder setting, NazwaPlikuPozycjiW appends the subfolder, and
 * NazwaPlikuKafla adds the file name. The one variable kept between calls is that second folder,
 * guarded by a mutex. The binary helpers work at fixed offsets of the daily sum and the device
 * block, so they have to change together with those layouts.
 */
#include "events/PomoceEV.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "platform/InstallationId.h"
#include "platform/ProgramFolder.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace PomoceEV {

namespace {

std::mutex g_folderMutex;
QString g_secondTileFolder;

// The width is a minimum: 7 at width 5 gives "00007", while a longer number keeps all its digits.
QString zera(std::int64_t v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

QString katalogKafli()
{
    QString folder = oglowny ? oglowny->ConfigCfg.SciezkaCacheT : QString();
    if (folder.isEmpty())
        folder = velmo::programPath(QStringLiteral("cacheT/"));
    // Callers append the subfolder name directly, so without the slash it would merge into the
    // last folder's name.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The value of a hexadecimal digit, -1 for any other character.
int hexCyfra(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Exactly n hexadecimal digits, the first pair most significant.
std::optional<std::uint32_t> hex(QStringView text, int n)
{
    // With n at most 8, the fixed length also keeps the shifts below within 32 bits.
    if (text.size() != n)
        return std::nullopt;
    std::uint32_t v = 0;
    for (QChar c : text) {
        const int d = hexCyfra(c);
        if (d < 0)
            return std::nullopt;
        v = (v << 4) | std::uint32_t(d);
    }
    return v;
}

// Empty text is refused, and so are digits of other scripts, which QChar::isDigit would accept.
bool sameCyfry(QStringView text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

TDateTime Teraz()
{
    return velmo::now();
}

TDateTime CzasPoczatkuDnia()
{
    return 0.0;
}

TDateTime CzasKoncaDnia()
{
    // A time of day is a fraction of a day, so this is 23:59:59, one second short of midnight.
    return 86399.0 / 86400.0;
}

// Sunday closes the week: its 1 gives (1 + 5) % 7 = 6 days back, while Monday's 2 gives 0.
TDateTime PoczatekTygodnia(TDateTime now)
{
    // 1 = Sunday .. 7 = Saturday: days since Monday
    const int back = (velmo::dayOfWeek(now) + 5) % 7;
    return now - back;
}

// The result is midnight of the 1st. In January the month becomes 0 and wraps to December of the
// year before.
TDateTime PoczatekPoprzedniegoMiesiaca(TDateTime now)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(now);
    int year = p.year, month = p.month - 1;
    if (month < 1) {
        month = 12;
        --year;
    }
    TDateTime out = 0;
    velmo::tryEncodeDate(year, month, 1, out);
    return out;
}

TDateTime KoniecPoprzedniegoMiesiaca(TDateTime now)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(now);
    TDateTime first = 0;
    // Stepping back from the 1st of this month avoids any month-length table: in March 2024 it
    // lands on 29 February.
    velmo::tryEncodeDate(p.year, p.month, 1, first);
    // the last day of the previous month at 23:59, composed as date + time of day
    return (first - 1) + 1439.0 / 1440.0;
}

TDateTime PoczatekTygodnia()
{
    return PoczatekTygodnia(velmo::now());
}

TDateTime PoczatekPoprzedniegoMiesiaca()
{
    return PoczatekPoprzedniegoMiesiaca(velmo::now());
}

TDateTime KoniecPoprzedniegoMiesiaca()
{
    return KoniecPoprzedniegoMiesiaca(velmo::now());
}

QString DrugiKatalogKafli()
{
    std::lock_guard lock(g_folderMutex);
    return g_secondTileFolder;
}

void UstawDrugiKatalogKafli(const QString &folder)
{
    std::lock_guard lock(g_folderMutex);
    g_secondTileFolder = folder;
    // An empty folder stays empty, since a lone "/" would turn "not set" into the root folder.
    if (!g_secondTileFolder.isEmpty() && !g_secondTileFolder.endsWith(u'/'))
        g_secondTileFolder += u'/';
}

// Groups tiles by hundreds in each direction: zoom 7, x 12345, y 678 gives "07_00123_00006/". The
// tile folder must already end with '/'.
QString NazwaPlikuPozycjiW(const QString &tileFolder, int zoom, int x, int y)
{
    return tileFolder + zera(zoom, 2) + u'_' + zera(x / 100, 5) + u'_' + zera(y / 100, 5) + u'/';
}

QString KatalogKafli()
{
    return katalogKafli();
}

QString NazwaPlikuPozycji(int zoom, int x, int y)
{
    return NazwaPlikuPozycjiW(katalogKafli(), zoom, x, y);
}

QString NazwaPlikuPozycji2(int zoom, int x, int y)
{
    return NazwaPlikuPozycjiW(DrugiKatalogKafli(), zoom, x, y);
}

QString NazwaPlikuKafla(int zoom, int x, int y)
{
    return NazwaPlikuPozycji(zoom, x, y) + zera(zoom, 2) + u'_' + zera(x, 7) + u'_' + zera(y, 7)
           + QStringLiteral(".gif");
}

// The last character is dropped unseen, so the folder should end with '/': "cacheT/" becomes
// "cacheTE/".
QString FolderZDopiskiemE(const QString &folder)
{
    return folder.left(folder.size() - 1) + QStringLiteral("E/");
}

// The output is reset first and filled only after every check has passed, so a refused name leaves
// the defaults, Id -1 among them.
bool RozbierzNazweDokumentu(const QString &fileName, TNazwaDokumentu &out)
{
    out = TNazwaDokumentu{};
    const QStringList parts = fileName.split(u'_');
    const qsizetype underscores = parts.size() - 1;
    if (underscores < 4)
        return false;
    // Exactly four underscores commit to this form; a failed check here does not fall through to
    // the looser one below.
    if (underscores == 4) {
        // the plain form, every field in its exact width
        const std::optional<std::int32_t> id = velmo::parseInt32(QStringView(parts[0]));
        if (!id || *id == -1)
            return false;
        const auto value = hex(parts[2], 8);
        const auto number = hex(parts[3], 2);
        const QString &last = parts[4];
        // 16 characters are 12 digits, the dot and a three-letter extension. The length is tested
        // first so that last[12] exists.
        if (!value || !number || last.size() != 16 || last[12] != u'.'
            || !sameCyfry(QStringView(last).left(12)))
            return false;
        const TDateTime when = Robocze::TekstXMLNaDataCzas(last.left(12).toLatin1());
        if (when <= 0)
            return false;
        out.Id = *id;
        out.Nazwa = parts[1];
        out.Wartosc = *value;
        out.Numer = std::int32_t(*number);
        out.Czas = when;
        out.Rozszerzenie = last.mid(12);
        return true;
    }
    // a name that itself holds "_": the fields are counted from both ends
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    const QStringList p = fileName.left(dot).split(u'_');
    // Underscores after the last dot went away with the extension, so the fields are counted
    // again.
    if (p.size() < 5)
        return false;
    const std::optional<std::int32_t> id = velmo::parseInt32(QStringView(p[0]));
    // 0xFFFFFFFF stands for a malformed field, so a field of eight F digits is refused in this
    // form as well.
    const std::uint32_t value = hex(p[p.size() - 3], 8).value_or(0xFFFFFFFFu);
    // Read as decimal here but as hexadecimal in the plain form: "10" gives 10 here and 16 there.
    const std::optional<std::int32_t> number = velmo::parseInt32(QStringView(p[p.size() - 2]));
    const TDateTime when = Robocze::TekstXMLNaDataCzas(p.last().toLatin1());
    if (!id || *id == -1 || value == 0xFFFFFFFFu || !number || when <= 0)
        return false;
    out.Id = *id;
    // The first field and the last three are fixed, and the rest is the name:
    // "5_my_file_0000000A_1_240102030405.jpg" has six fields, so two are joined into
    // "my_file.jpg". Unlike in the plain form, the name carries the extension.
    out.Nazwa = p.mid(1, p.size() - 4).join(u'_') + extension;
    out.Wartosc = value;
    out.Numer = *number;
    out.Czas = when;
    out.Rozszerzenie = extension;
    return true;
}

QByteArray NumerSeryjnyDysku()
{
    return velmo::installationId();
}

bool CzyKodWejsciaWirtualnego(std::int32_t code)
{
    return code >= 65131 && code <= 65133;
}

bool CzyRaportCzasuPracy(const QString &text)
{
    return text == QStringLiteral("Raport czasu pracy");
}

void ZlozSumeDzienna(TRekSumaDzienna2 &out, const TRekEV_PodsumowanieOgolne &summary,
                     QByteArrayView state, QByteArrayView head)
{
    // The reset comes before the inputs are read, so none of them may refer to data inside the
    // output.
    out = TRekSumaDzienna2{};
    std::memcpy(out.naglowek.data(), head.data(),
                std::min<std::size_t>(std::size_t(head.size()), TRekSumaDzienna2::kRozmiarNaglowka));
    const QByteArray s = summary.bajty();
    QByteArray image(qsizetype(TRekEV_PodsumowanieOgolne::kRozmiar), '\0');
    std::memcpy(image.data(), s.constData(), 1144);
    // 6920 + 336 = 7256, the end of the image. A longer state is cut there, and a shorter one
    // leaves zeros behind it.
    std::memcpy(image.data() + 6920, state.data(), std::min<std::size_t>(std::size_t(state.size()), 336));
    out.Podsumowanie.ustawBajty(image);
}

std::int32_t Wartosc32ZPolowek(const TRekEV_PodsumowanieOgolne &summary, int index)
{
    const std::size_t low = 6954 + 2 * std::size_t(index);
    const std::size_t high = 7244 + 2 * std::size_t(index);
    // Index 5 is the last whose high half still fits, ending exactly at 7256. Offsets computed
    // from a negative index are never used.
    if (index < 0 || high + 2 > TRekEV_PodsumowanieOgolne::kRozmiar)
        return 0;
    const std::int32_t hi = summary.czytaj<std::int16_t>(high);
    // The low half must be read unsigned: halves 1 and 0xFFFF give 131071, whereas a sign-extended
    // low half would set all the upper bits and give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) << 16
                                     | summary.czytaj<std::uint16_t>(low));
}

void ZapiszWartosc32(TRekEV_PodsumowanieOgolne &summary, int index, std::int32_t value)
{
    const std::size_t low = 6954 + 2 * std::size_t(index);
    const std::size_t high = 7244 + 2 * std::size_t(index);
    if (index < 0 || high + 2 > TRekEV_PodsumowanieOgolne::kRozmiar)
        return;
    const auto v = static_cast<std::uint32_t>(value);
    // The casts choose the width written. Without this one, four bytes would go out and, for index
    // 1, clear the second group's low half at 6958.
    summary.zapisz(low, static_cast<std::uint16_t>(v & 0xFFFFu));
    summary.zapisz(high, static_cast<std::uint16_t>(v >> 16));
}

QByteArray NazwaWejsciaKonfiguracji(const TRekKonfiguracjaUrz &block, int input)
{
    if (input < 1 || input > 32)
        return {};
    // Each slot is a length byte and 40 characters, 41 bytes in all: input 1 starts at 4, input 32
    // at 1275, ending at 1316.
    const std::size_t o = 4 + std::size_t(input - 1) * (kNazwaWejsciaKonfiguracji + 1);
    // A length byte above 40 would otherwise carry the read into the next slot.
    const int n = std::min<int>(block[o], kNazwaWejsciaKonfiguracji);
    return QByteArray(reinterpret_cast<const char *>(block.data() + o + 1), n);
}

void UstawNazweWejsciaKonfiguracji(TRekKonfiguracjaUrz &block, int input, QByteArrayView name)
{
    if (input < 1 || input > 32)
        return;
    const std::size_t o = 4 + std::size_t(input - 1) * (kNazwaWejsciaKonfiguracji + 1);
    const auto n = static_cast<std::size_t>(std::min<qsizetype>(name.size(), kNazwaWejsciaKonfiguracji));
    block[o] = static_cast<std::uint8_t>(n);
    // Clearing the whole slot leaves no tail of a longer earlier name. It happens before the copy,
    // so the new name must not be a view into this same slot.
    std::fill_n(block.begin() + std::ptrdiff_t(o) + 1, kNazwaWejsciaKonfiguracji, std::uint8_t(0));
    std::memcpy(block.data() + o + 1, name.data(), n);
}

void DomyslnaKonfiguracjaUrz(TRekKonfiguracjaUrz &block)
{
    block.fill(0);
    QString input = OPomoceVL ? OPomoceVL->TekstWejscie : QString();
    if (input.isEmpty())
        input = QStringLiteral("Wejście");
    QString ignition = OPomoceVL ? OPomoceVL->TekstStacyjka : QString();
    if (ignition.isEmpty())
        ignition = QStringLiteral("Stacyjka");
    // Windows-1250 uses one byte per character, so the cut at 40 bytes cannot split a letter.
    const QByteArray word = velmo::toCp1250(input);
    for (int i = 1; i <= 32; ++i)
        UstawNazweWejsciaKonfiguracji(block, i, QByteArray(word + ' ' + QByteArray::number(i)));
    // Must follow the loop, which also gives input 1 a numbered name.
    UstawNazweWejsciaKonfiguracji(block, 1, velmo::toCp1250(ignition));
}

} // namespace PomoceEV
