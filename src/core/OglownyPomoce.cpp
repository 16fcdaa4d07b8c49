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
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/XMLDataRAW.h"
#include "tables/OgolnaBazaXML.h"

#include <QFont>

#include <cmath>
#include <mutex>

namespace {

// --- the neighbours' services and their stand-ins ---------------------------------------------

int signedTemperature(int raw, std::int32_t sn)
{
    if (sn == 0) {
        if (raw >= 73 && raw <= 127)
            return raw - 128;
        return raw >= 128 ? raw - 256 : raw;
    }
    if (Robocze::CzySNUrzGrupaB(sn) || Robocze::CzySN110001_199998(sn))
        return raw >= 129 && raw <= 255 ? raw - 256 : raw;
    return raw >= 73 && raw <= 127 ? raw - 128 : raw;
}

bool ksy2Bit13OfVehicle(std::int32_t sn)
{
    if (!ODostepXML)
        return false;
    for (const TRekPojazdSerwera &p : ODostepXML->OpisyPojazdow)
        if (p.SN == sn)
            return (p.KSY2 >> 13) & 1;
    return false;
}

glowny::TUslugiZegarow standIns()
{
    glowny::TUslugiZegarow u;
    u.stanPaliwa = [](std::int32_t, double, TDateTime) {
        return -1.0;
    };
    u.wartoscZeZnakiem = signedTemperature;
    u.danaZBloku = [](const TBlokDanych &, int) -> std::int64_t {
        return 0;
    };
    u.napiecieZDanej56 = [](const TBlokDanych &) {
        return 0.0;
    };
    u.wilgotnoscProcent = [](std::uint16_t) {
        return -1;
    };
    u.ksy2Bit13 = ksy2Bit13OfVehicle;
    return u;
}

glowny::TUslugiZegarow &services()
{
    static glowny::TUslugiZegarow s = standIns();
    return s;
}

velmo::ComponentStateFetch &componentFetch()
{
    static velmo::ComponentStateFetch f;
    return f;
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
    return QString::number(v, 'g', 3);
}

// --- the special-days table, read-only --------------------------------------------------------

struct TRekDzienSpec : TRekNaglowekXML
{
    QString S_TYP, S_RDJ;
    std::int32_t I_ILD = 1, I_KLN = 0, I_KLT = 16777215;
};

// The reading half of the special-days table ("DZIENSPC", kind 11), enough for the marking:
// the records of the table's files with the fields the marking uses.
class DniSpecjalneOdczyt : public velmo::RecordTable<TRekDzienSpec>
{
public:
    explicit DniSpecjalneOdczyt(const QString &plikXml)
    {
        DataModuleCreate();
        Znacznik = "DZIENSPC";
        PlikXML = plikXml;
        TypTabeli = 11;
    }

protected:
    void zapiszRekord(const TRekDzienSpec &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu) const override
    {
        out.otwarcie(Znacznik);
        velmo::zapiszNaglowek(out, r);
        out.tekst("S_TYP", r.S_TYP, 60);
        out.tekst("S_RDJ", r.S_RDJ, 60);
        out.liczba("I_ILD", r.I_ILD);
        out.liczba("I_KLN", r.I_KLN);
        out.liczba("I_KLT", r.I_KLT);
        out.zamkniecie(Znacznik);
    }
    std::unique_ptr<TRekDzienSpec> czytajRekord(velmo::LinieBloku block) const override
    {
        auto r = std::make_unique<TRekDzienSpec>();
        QByteArrayView tag, value;
        for (QByteArrayView line : block) {
            if (!velmo::poleLinii(line, tag, value) || velmo::czytajPoleNaglowka(*r, tag, value))
                continue;
            if (tag == "S_TYP")
                r->S_TYP = velmo::tekstPola(value, 60);
            else if (tag == "S_RDJ")
                r->S_RDJ = velmo::tekstPola(value, 60);
            else if (tag == "I_ILD")
                r->I_ILD = velmo::liczbaPola(value);
            else if (tag == "I_KLN")
                r->I_KLN = velmo::liczbaPola(value);
            else if (tag == "I_KLT")
                r->I_KLT = velmo::liczbaPola(value);
        }
        return r;
    }
};

// The one-off post of the web-map counters: a client of its own for the call, no watchdog, no
// second login (the counters do not matter enough to hold anything up).
int postOnce(const QByteArray &request, QByteArray *answer)
{
    if (!ODostepXML)
        return 0;
    velmo::HttpConnection http;
    const velmo::HttpResult r = http.post(ODostepXML->AdresXML(), request);
    if (!r.sent)
        return 0;
    if (answer)
        *answer = r.body;
    return r.status;
}

QByteArray sessionLine()
{
    return ObslXML::LiniaZnacznika(0, "IDSESJI", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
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

QString glowny::WartoscZegara(int rodzaj, const TRekZdarzenieStare &stan, std::int32_t sn)
{
    const TUslugiZegarow &u = services();
    switch (rodzaj) {
    case 1: {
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
        const int t
                = u.wartoscZeZnakiem(stan.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetTR2), sn);
        return t == 127 ? QStringLiteral("?") : QString::number(t);
    }
    case 6:
        if (stan.BlokDanych)
            return general3(u.napiecieZDanej56(*stan.BlokDanych));
        return general3(Robocze::NapiecieZBajtu(stan.NapiecieVM(), stan.WersjaUrz(), false, true));
    case 7:
        return QString::number(stan.u8(TRekZdarzenieStare::kOffsetLST));
    case 8:
        return general3(
                Robocze::NapiecieRezerwowe(stan.NapiecieVM(), stan.NapiecieVR(), stan.WersjaUrz()));
    case 11: {
        if (!stan.BlokDanych)
            return {};
        std::int64_t v = u.danaZBloku(*stan.BlokDanych, 38);
        // these devices count engine time in minutes, the others in seconds
        if (Robocze::CzySN110001_199998(sn))
            v /= 60;
        return QString::fromLatin1(Robocze::SekundyNaMinutyDziesietne(v));
    }
    case 12:
        return stan.PaliwoBDZ() > 0 ? rounded(stan.Paliwo1()) : QStringLiteral("0");
    case 13: {
        const double reszta = stan.PaliwoBDZ() - stan.Paliwo1();
        return reszta > 0 ? rounded(reszta) : QStringLiteral("0");
    }
    case 14: {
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
    if (oglowny && (oglowny->ConfigCfg.TytulyBold || oglowny->Config2Cfg.TytulyBold))
        font.setBold(true);
}

// --- special days -------------------------------------------------------------------------------

std::vector<glowny::TDzienSpecjalny> glowny::CzytajDniSpecjalne(const QString &plikXml)
{
    DniSpecjalneOdczyt t(plikXml);
    std::vector<TDzienSpecjalny> dni;
    if (!t.Wczytaj())
        return dni;
    for (const auto &r : t.Rekordy)
        dni.push_back({r->SN, r->DATA, r->I_ILD, r->I_KLN, r->I_KLT, r->S_TYP, r->S_RDJ});
    return dni;
}

void glowny::OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t idWlasciciela,
                       std::vector<TWierszDnia> &wiersze)
{
    if (wiersze.empty())
        return;
    bool marked = false;
    for (const TDzienSpecjalny &d : dni) {
        if (d.SN != 1 && d.SN != idWlasciciela)
            continue;
        const double first = std::floor(d.DATA);
        const double last = first + (d.I_ILD == 0 ? 1 : d.I_ILD) - 1;
        const QString name
                = velmo::cutToCp1250Bytes(QString(d.S_TYP + QStringLiteral(": ") + d.S_RDJ), 40);
        for (TWierszDnia &w : wiersze) {
            const double day = std::floor(w.dzien);
            if (day < first || day > last)
                continue;
            w.kolorTekstu = d.I_KLN;
            w.kolorTla = d.I_KLT;
            w.nazwa = name;
            marked = true;
        }
    }
    if (marked)
        for (TWierszDnia &w : wiersze)
            if (w.nazwa.isEmpty() || w.nazwa == QStringLiteral("Niezdefiniowany")) {
                w.kolorTekstu = 0;
                w.kolorTla = 16777215;
                w.nazwa = QStringLiteral("Standard");
            }
    constexpr std::uint32_t kZmianaNazwy = 1u << 13;
    for (std::size_t i = 1; i < wiersze.size(); ++i) {
        if (wiersze[i].nazwa != wiersze[i - 1].nazwa)
            wiersze[i].flagi |= kZmianaNazwy;
        else
            wiersze[i].flagi &= ~kZmianaNazwy;
    }
}

void glowny::OznaczDniSpecjalne(std::int32_t idWlasciciela, std::vector<TWierszDnia> &wiersze)
{
    if (wiersze.empty())
        return;
    std::vector<TDzienSpecjalny> dni
            = CzytajDniSpecjalne(velmo::katalogTabel() + QStringLiteral("DniSpec.xml"));
    if (!(oglowny && oglowny->OpcjeZaaw.BrakDniSwiat())) {
        const std::vector<TDzienSpecjalny> szablony
                = CzytajDniSpecjalne(velmo::programPath(QStringLiteral("DniSpec_Szablony.xml")));
        dni.insert(dni.end(), szablony.begin(), szablony.end());
    }
    OznaczDni(dni, idWlasciciela, wiersze);
}

// --- the driver-card list -----------------------------------------------------------------------

bool glowny::CzytajKTCH(QByteArrayView wartosc, TRekKierTacho &wpis)
{
    QList<QByteArrayView> pola;
    qsizetype from = 0;
    while (pola.size() < 7) {
        const qsizetype semi = wartosc.indexOf(';', from);
        if (semi < 0)
            return false;
        pola.append(wartosc.sliced(from, semi - from));
        from = semi + 1;
    }
    const std::int32_t idPozycji = velmo::strToIntDef(pola[0], -1);
    const std::int32_t idWlasciciela = velmo::strToIntDef(pola[1], -1);
    if (idPozycji == -1 || idWlasciciela == -1)
        return false;
    // the driver, the vehicle and the moment of the sighting; the fields between are not kept
    wpis.idKierowcy = idPozycji;
    wpis.idPojazdu = idWlasciciela;
    wpis.data = Robocze::TekstXMLNaDataCzas(pola[6]);
    return true;
}

void Toglowny::OdswiezKierTacho()
{
    const TDateTime teraz = velmo::now();
    if (CzasKierTacho != 0 && Robocze::RoznicaMinut(teraz - CzasKierTacho) < 16)
        return;
    CzasKierTacho = teraz;
    ListaKierTacho.clear();
    if (!ODostepXML)
        return;
    QByteArray answer;
    if (ODostepXML->WyslijRozkaz(ODostepXML->NowyRozkaz("GetKierTacho"), &answer) != StatusXML::OK)
        return;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        QByteArray tag, value;
        TRekKierTacho wpis;
        if (ObslXML::RozbierzLinie(line, tag, value) && tag == "KTCH"
            && glowny::CzytajKTCH(value, wpis))
            ListaKierTacho.push_back(wpis);
    }
}

// --- component states ---------------------------------------------------------------------------

void velmo::setComponentStateFetch(ComponentStateFetch fetch)
{
    componentFetch() = std::move(fetch);
}

void Toglowny::StanyKomponentow(std::vector<std::array<std::uint8_t, 48>> &lista)
{
    const std::uint32_t teraz = velmo::tickMs();
    std::uint32_t roznica = teraz - TickStanowKomponentow;
    if (roznica > 0x80000000u)
        roznica = 0u - roznica;
    if (roznica > 75000) {
        TickStanowKomponentow = teraz;
        std::vector<std::array<std::uint8_t, 48>> nowe;
        int wynik = 0;
        if (componentFetch()) {
            wynik = componentFetch()(nowe);
        } else {
            TOXMLDataRAW raw;
            std::vector<TRekStanKomponentu> rekordy;
            wynik = raw.PobierzStanKomponentow(rekordy);
            for (const TRekStanKomponentu &r : rekordy)
                nowe.push_back(r.bajty);
        }
        // a failed refresh keeps the states known before
        if (wynik == 0)
            ListaStanowKomponentow = std::move(nowe);
    }
    lista.insert(lista.end(), ListaStanowKomponentow.begin(), ListaStanowKomponentow.end());
}

// --- web-map page counters ----------------------------------------------------------------------

void Toglowny::WyslijGGNoweOdpalenie(std::int32_t ile)
{
    QByteArray request;
    ObslXML::DodajLinie(request, sessionLine());
    ObslXML::DodajLinie(request, "<ROZKAZ>GGNoweOdpalenie</ROZKAZ>");
    ObslXML::DodajLinie(request, ObslXML::LiniaZnacznika(0, "IL", QByteArray::number(ile)));
    postOnce(request, nullptr);
}

void Toglowny::PobierzGGDziennyLimit()
{
    QByteArray request, answer;
    ObslXML::DodajLinie(request, sessionLine());
    ObslXML::DodajLinie(request, "<ROZKAZ>GGDziennyLimit</ROZKAZ>");
    if (postOnce(request, &answer) != StatusXML::OK)
        return;
    QByteArray v;
    glowny::GGLimit
            = ObslXML::WartoscZnacznika(answer, "GGLimit", v) ? velmo::strToIntDef(v, 0) : 0;
    glowny::GGWyk = ObslXML::WartoscZnacznika(answer, "GGWyk", v)
                            ? velmo::strToIntDef(v, glowny::GGLimit)
                            : glowny::GGLimit;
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
    return ConfigCfg.InterpretowacPrzerweJakoSMS < przerwaMinut;
}

QString Toglowny::NazwaWejsciaWirtualnego(std::int32_t n) const
{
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
    return cacheQuestion();
}

int Toglowny::ZapytajNiekompletnyCache(const QString &tekst)
{
    // nobody can answer in the unattended mode: the stored data are used, as the default button
    if (TrybAutoRaporty || velmo::uiSilent() || !cacheQuestion())
        return 0;
    const int a = cacheQuestion()(tekst);
    return a == 1 || a == 2 ? a : 0;
}
