/*
 * Answers name lookups from the cache and writes a condition of an interval definition as text.
 * The wording is chosen by the kind of the condition, which also decides how its number and text
 * fields are read. For tachograph kinds the number is a bit mask of states and the text a decimal
 * flag word, and both are unpacked driver by driver. Area and corridor names come through the
 * TNazwy interface, so the texts do not depend on where the names are kept.
 */
#include "reporting/intervals/EV_RPrzedz_Opisy.h"

#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"

namespace EV_RPrzedz {

TNazwyZCache::TNazwyZCache(TOCacheDanychB *cache)
    : m_cache(cache)
{}

TOCacheDanychB *TNazwyZCache::cache() const
{
    // Resolved at every call and not in the constructor, so an object made before the global cache
    // exists uses it once it is set. The pointer is not owned.
    return m_cache ? m_cache : OCacheDanychB;
}

QString TNazwyZCache::NazwaObszaru(std::int32_t id)
{
    return cache() ? cache()->NazwaObszaru(id) : QString();
}

QString TNazwyZCache::NazwaKorytarza(std::int32_t id)
{
    return cache() ? cache()->NazwaKorytarza(id) : QString();
}

bool TNazwyZCache::KategorieObszaru(std::int32_t id, std::array<QString, 3> &out)
{
    // Without a cache the answer is false and the output array is left untouched.
    return cache() && cache()->KategorieObszaru(id, out);
}

QString TNazwyZCache::NazwaKierowcyPojazdu(std::int32_t idPojazdu, std::int32_t idKierowcy)
{
    return cache() ? cache()->NazwaKierowcyPojazdu(idPojazdu, idKierowcy) : QString();
}

QString TNazwyZCache::NazwaZdarzenia(std::int32_t kod)
{
    return cache() ? cache()->NazwaZdarzenia(kod) : QString();
}

std::int32_t LiczbaParametru(const QString &text)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 45 " gives 45. "45min", "4.5", an empty text and
    // a value too large for int all give 0, which callers cannot tell from a real 0.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

// The accepted values of one driver's state by mask bit, from the card bits on.
constexpr const char *kTekstyMaski[13]
        = {"W slocie", "Brak karty", "Odpoczynek", "Dyspozycyjność", "Praca",
           "Jazda",    "Krótko",     "<4.5h",      ">4.5h",          "<9h",
           ">9h",      "<16h",       ">16h"};

// The texts of mask bits first..last (counted from the driver's first bit `baza`), each with a
// blank after it.
void dopiszBity(QString &out, std::int32_t maska, int baza, int first, int last)
{
    // Both ends are included. The second driver's bits start at 15, so entry 4 is tested at bit
    // 19, and the highest bit used is 27.
    for (int b = first; b <= last; ++b)
        if (maska & (1 << (baza + b)))
            out += t(kTekstyMaski[b]) + u' ';
}

void dopiszKierowce(QString &out, std::int32_t maska, std::int32_t flagi, int baza, int bitFlag)
{
    // The three flags after the driver's own each open one group of mask bits: 0 to 1, 2 to 5 and
    // 6 to 12. A state whose group flag is off is not written even if its mask bit is set.
    if (flagi & (1 << (bitFlag + 1)))
        dopiszBity(out, maska, baza, 0, 1);
    if (flagi & (1 << (bitFlag + 2)))
        dopiszBity(out, maska, baza, 2, 5);
    if (flagi & (1 << (bitFlag + 3)))
        dopiszBity(out, maska, baza, 6, 12);
}

QString czasy(const TRekWarunekMomentu &w)
{
    QString s;
    // The lower limit is a number and the upper one a text, both in minutes: 10 and "30" give " >
    // 10min < 30min". A limit that is not positive is omitted.
    if (w.ID > 0)
        s += QStringLiteral(" > ") + QString::number(w.ID) + t("min");
    const std::int32_t max = LiczbaParametru(w.SS);
    if (max > 0)
        s += QStringLiteral(" < ") + QString::number(max) + t("min");
    return s;
}

} // namespace

// The low four flag bits belong to driver 1 and the next four to driver 2. Flags 0x55 with mask
// bits 5 and 19 set give "Kier1: Jazda / Kier2: Praca ".
QString OpisTachografu(std::int32_t maska, std::int32_t flagi)
{
    QString s;
    if (flagi & 1) {
        s += t("Kier1: ");
        dopiszKierowce(s, maska, flagi, 0, 0);
    }
    if (flagi & (1 << 4)) {
        // The separator is written only when driver 1 has produced text, so driver 2 alone does
        // not begin with a slash.
        if (!s.isEmpty())
            s += QStringLiteral("/ ");
        s += t("Kier2: ");
        dopiszKierowce(s, maska, flagi, 15, 4);
    }
    return s;
}

QString OpisMomentu(const TRekWarunekMomentu &w, TNazwy &nazwy)
{
    switch (w.TP) {
    case kWlaczenieWejscia:
        return t("Włączenie wejścia: ") + w.SS;
    case kWylaczenieWejscia:
        return t("Wyłączenie wejścia: ") + w.SS;
    case kWejscieWObszar:
        return t("Wejście w obszar: ") + nazwy.NazwaObszaru(w.ID);
    case kWyjscieZObszaru:
        return t("Wyjście z obszaru: ") + nazwy.NazwaObszaru(w.ID);
    case kInformacjaRQ1:
        return t("RQ1: ") + w.SB + QStringLiteral("= ") + w.SS;
    case kTankowanie:
        // The number is an optional threshold: 50 adds " > 50L", and 0 leaves the bare name.
        return t("Tankowanie")
               + (w.ID > 0 ? QStringLiteral(" > ") + QString::number(w.ID) + t("L") : QString());
    case kWyjazdZaGranice:
        return t("Wyjazd za granicę");
    case kPowrotDoKraju:
        return t("Powrót do kraju");
    case kTachograf:
        // Flags that do not read as a number become 0, which selects neither driver and gives an
        // empty text.
        return OpisTachografu(w.ID, LiczbaParametru(w.SS));
    case kZanikTachografu:
        return QStringLiteral("~") + OpisTachografu(w.ID, LiczbaParametru(w.SS));
    case kOkresZaawansowany:
        return t("Okres zaawansowany: ") + w.SS;
    case kZanikOkresu:
        return t("Zanik okresu zaawansowanego: ") + w.SS;
    case kFakturaTankowania:
        return t("Faktura tankowania");
    case kZalogowanie:
        return t("Zalogowanie kierowcy: ") + w.SS;
    case kWylogowanie:
        return t("Wylogowanie kierowcy: ") + w.SS;
    case kJazda:
        return t("Jazda") + czasy(w);
    case kPostoj:
        return t("Postój") + czasy(w);
    case kWejscieWKategorie:
        // Here the number is the category's position and the text its value, so no name lookup is
        // needed.
        return t("Wejście w obszar z kat") + QString::number(w.ID) + QStringLiteral(": ") + w.SS;
    case kWyjscieZKategorii:
        return t("Wyjście z obszaru z kat") + QString::number(w.ID) + QStringLiteral(": ") + w.SS;
    case kPobytWObszarze:
        return t("Pobyt w obszarze: ") + nazwy.NazwaObszaru(w.ID);
    case kBrakPobytuWObszarze:
        return t("Brak pobytu w obszarze: ") + nazwy.NazwaObszaru(w.ID);
    case kPobytWKorytarzu:
        return t("Pobyt w korytarzu: ") + nazwy.NazwaKorytarza(w.ID);
    case kBrakPobytuWKorytarzu:
        return t("Brak pobytu w korytarzu: ") + nazwy.NazwaKorytarza(w.ID);
    default:
        return QString();
    }
}

} // namespace EV_RPrzedz
