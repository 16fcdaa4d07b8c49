#include "core/OglownyPomoce.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFont>

#include <cmath>
#include <mutex>

namespace {

// --- the neighbours' services and their stand-ins ---------------------------------------------

glowny::TUslugiZegarow standIns()
{
    // Each member gets a callable here, because the gauge code calls them without testing and an
    // empty std::function would throw.
    glowny::TUslugiZegarow u;
    u.stanPaliwa = [](std::int32_t, double, TDateTime) {
        return -1.0;
    };
    u.wartoscZeZnakiem = Robocze::TemperaturaZeZnakiem;
    u.danaZBloku = [](const TBlokDanych &, int) -> std::int64_t {
        return 0;
    };
    u.napiecieZDanej56 = [](const TBlokDanych &) {
        return 0.0;
    };
    u.wilgotnoscProcent = [](std::uint16_t) {
        return -1;
    };
    u.ksy2Bit13 = [](std::int32_t) {
        return false;
    };
    return u;
}

glowny::TUslugiZegarow &services()
{
    static glowny::TUslugiZegarow s = standIns();
    return s;
}

velmo::IncompleteCacheQuestion &cacheQuestion()
{
    static velmo::IncompleteCacheQuestion q;
    return q;
}

QString rounded(double v)
{
    return QString::number(velmo::roundHalfEvenToInt64(v));
}

// Delphi's general format with 3 significant digits.
QString general3(double v)
{
    // Trailing zeros are dropped and large values turn to exponents: 12.345 gives "12.3", 24.0
    // gives "24", 1234 gives "1.23e+03".
    return QString::number(v, 'g', 3);
}

} // namespace

// --- gauges -------------------------------------------------------------------------------------

void glowny::UstawUslugiZegarow(TUslugiZegarow uslugi)
{
    TUslugiZegarow s = standIns();
    auto take = [](auto &into, auto &from) {
        if (from)
            into = std::move(from);
    };
    take(s.stanPaliwa, uslugi.stanPaliwa);
    take(s.wartoscZeZnakiem, uslugi.wartoscZeZnakiem);
    take(s.danaZBloku, uslugi.danaZBloku);
    take(s.napiecieZDanej56, uslugi.napiecieZDanej56);
    take(s.wilgotnoscProcent, uslugi.wilgotnoscProcent);
    take(s.ksy2Bit13, uslugi.ksy2Bit13);
    services() = std::move(s);
}

const glowny::TUslugiZegarow &glowny::UslugiZegarow()
{
    // The reference stays valid for the whole run, but its members change with the next
    // installation.
    return services();
}

void glowny::OpisZegara(int rodzaj, QString &opis, QString &opisKrotki, QString &jednostka,
                        int &szerokosc)
{
    struct Opis
    {
        const char *opis, *krotki, *jednostka;
        int szerokosc;
    };
    // The row position is the gauge kind and must match the cases of WartoscZegara. Raising
    // kOstatniZegar without adding a row would leave null texts and width 0 for the new kind.
    static const Opis kOpisy[kOstatniZegar + 1] = {
            {"", "", "", 30},
            {"Paliwo", "Pal", "L", 30},
            {"Prędkość", "V", "km/h", 48},
            {"Obroty", "RPM", "rpm", 47},
            {"Temperatura1", "T1", "C", 30},
            {"Temperatura2", "T2", "C", 30},
            {"Nap. główne", "Zas", "V", 30},
            {"SAT:", "G:", "", 25},
            {"Nap. rezerw.", "Rez", "V", 30},
            {"Postój:", "P:", "", 42},
            {"Praca:", "W:", "", 42},
            {"Motogodziny:", "MTH:", "mth", 55},
            {"Paliwo1", "Pal", "L", 30},
            {"Paliwo2", "Pal", "L", 30},
            {"Wilgotność", "Wilg", "%", 30},
    };
    if (rodzaj < 0 || rodzaj > kOstatniZegar)
        return;
    const Opis &o = kOpisy[rodzaj];
    opis = Robocze::TekstUI(QString::fromUtf8(o.opis));
    opisKrotki = Robocze::TekstUI(QString::fromUtf8(o.krotki));
    jednostka = QString::fromUtf8(o.jednostka);
    szerokosc = o.szerokosc;
}

double glowny::NapiecieGlowneZegara(const TRekZdarzenieStare &stan)
{
    if (stan.BlokDanych)
        return services().napiecieZDanej56(*stan.BlokDanych);
    return Robocze::NapiecieZBajtu(stan.NapiecieVM(), stan.WersjaUrz(), false, true);
}

QString glowny::WartoscZegara(int rodzaj, const TRekZdarzenieStare &stan, std::int32_t sn)
{
    const TUslugiZegarow &u = services();
    switch (rodzaj) {
    case 1: {
        // An estimate of 0 counts as unknown just like -1, so the state's own fuel value is tried
        // next: estimate -1 with PaliwoBDZ 41.6 shows "42".
        const double est = u.stanPaliwa(sn, stan.LPL(), velmo::now());
        if (est > 0)
            return rounded(est);
        if (stan.PaliwoBDZ() > 0)
            return rounded(stan.PaliwoBDZ());
        return QStringLiteral("0");
    }
    case 2:
        return QString::number(stan.Predkosc());
    case 3:
        return stan.OBR() < 1 ? QStringLiteral("0") : QString::number(stan.OBR());
    case 4:
        return QString::number(
                u.wartoscZeZnakiem(stan.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetT1), sn));
    case 5: {
        // 127 is tested after the conversion and stands for no reading; gauge 4 has no such case
        // and prints whatever number it gets.
        const int t
                = u.wartoscZeZnakiem(stan.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetTR2), sn);
        return t == 127 ? QStringLiteral("?") : QString::number(t);
    }
    case 6:
        return general3(NapiecieGlowneZegara(stan));
    case 7:
        return QString::number(stan.u8(TRekZdarzenieStare::kOffsetLST));
    case 8:
        return general3(
                Robocze::NapiecieRezerwowe(stan.NapiecieVM(), stan.NapiecieVR(), stan.WersjaUrz()));
    case 11: {
        // Without a block the text is empty, which keeps "no data" distinct from a counter that
        // reads zero.
        if (!stan.BlokDanych)
            return {};
        std::int64_t v = u.danaZBloku(*stan.BlokDanych, 38);
        // these devices count engine time in minutes, the others in seconds
        if (Robocze::CzySN110001_199998(sn))
            v /= 60;
        return QString::fromLatin1(Robocze::SekundyNaMinutyDziesietne(v));
    }
    case 12:
        // The total decides whether anything is shown, although the figure printed is the first
        // tank's.
        return stan.PaliwoBDZ() > 0 ? rounded(stan.Paliwo1()) : QStringLiteral("0");
    case 13: {
        // The second tank is what remains of the total: PaliwoBDZ 80 and Paliwo1 30 give "50". A
        // remainder of zero or less shows "0".
        const double reszta = stan.PaliwoBDZ() - stan.Paliwo1();
        return reszta > 0 ? rounded(reszta) : QStringLiteral("0");
    }
    case 14: {
        // Vehicles without the bit get an empty text before the raw value is looked at; with it,
        // only a negative result is blank, so 0 % still prints.
        if (!u.ksy2Bit13(sn))
            return {};
        const int p = u.wilgotnoscProcent(stan.czytaj<std::uint16_t>(TRekZdarzenieStare::kOffsetR));
        return p < 0 ? QString() : QString::number(p);
    }
    default: // 0, 9, 10 and kinds out of range
        return {};
    }
}

void glowny::PogrubCzcionkeSiatki(QFont &font)
{
    // Bold is only switched on here, never off, so a font that is already bold stays so. The
    // pointer test lets grids be drawn while no global state exists.
    if (oglowny && (oglowny->ConfigCfg.TytulyBold || oglowny->Config2Cfg.TytulyBold))
        font.setBold(true);
}

// --- the driver-card list -----------------------------------------------------------------------

bool glowny::CzytajKTCH(QByteArrayView wartosc, TRekKierTacho &wpis)
{
    // The fields are views into wartosc, not copies, so nothing taken from this list may outlive
    // the caller's bytes. Empty fields count too, since only the semicolons are counted.
    QList<QByteArrayView> pola;
    qsizetype from = 0;
    while (pola.size() < 7) {
        const qsizetype semi = wartosc.indexOf(';', from);
        if (semi < 0)
            return false;
        pola.append(wartosc.sliced(from, semi - from));
        from = semi + 1;
    }
    // -1 doubles as the mark of an unreadable number, so a literal -1 is refused as well. wpis is
    // written only after this test and therefore stays untouched whenever the answer is false.
    const std::int32_t idPozycji = velmo::strToIntDef(pola[0], -1);
    const std::int32_t idWlasciciela = velmo::strToIntDef(pola[1], -1);
    if (idPozycji == -1 || idWlasciciela == -1)
        return false;
    // the driver, the vehicle and the moment of the sighting; the fields between are not kept
    wpis.idKierowcy = idPozycji;
    wpis.idPojazdu = idWlasciciela;
    // The moment is stored as converted, without a check, so a bad date does not reject the entry.
    wpis.data = Robocze::TekstXMLNaDataCzas(pola[6]);
    return true;
}

// --- accessors ----------------------------------------------------------------------------------

bool glowny::ZezwolenieOknaNW()
{
    return (ZezwoleniaListy >> 12) & 1;
}

bool glowny::ZezwoleniePrzeliczania()
{
    return (ZezwoleniaListy >> 13) & 1;
}

bool Toglowny::CzyPrzerwaSMS(std::int32_t przerwaMinut) const
{
    // The comparison is strict: with a setting of 15, a gap of 15 minutes is no break and one of
    // 16 is.
    return ConfigCfg.InterpretowacPrzerweJakoSMS < przerwaMinut;
}

QString Toglowny::NazwaWejsciaWirtualnego(std::int32_t n) const
{
    // Both numberings are accepted: 65132 becomes 2 and reads index 1. Other numbers are clamped,
    // so 0 gives the first name and 9 the third, and the array is never overrun.
    if (n >= 65131 && n <= 65133)
        n -= 65130;
    n = std::clamp(n, 1, 3);
    return NazwyWejscWirtualnych[std::size_t(n - 1)];
}

void velmo::setIncompleteCacheQuestion(IncompleteCacheQuestion question)
{
    cacheQuestion() = std::move(question);
}

velmo::IncompleteCacheQuestion velmo::incompleteCacheQuestion()
{
    // The caller receives a copy, which does not follow a later installation.
    return cacheQuestion();
}

int Toglowny::ZapytajNiekompletnyCache(const QString &tekst)
{
    // nobody can answer in the unattended mode: the stored data are used, as the default button
    if (TrybAutoRaporty || velmo::uiSilent() || !cacheQuestion())
        return 0;
    const int a = cacheQuestion()(tekst);
    // Answers other than 1 and 2 become 0, so callers need to handle just the three documented
    // values.
    return a == 1 || a == 2 ? a : 0;
}
