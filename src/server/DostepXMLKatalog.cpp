// The command catalogue of the server access: one table row per command, one executor that
// follows the row, and the operations that only build their parameter lines and read the few
// structured answers (sub-account password, driver assignments, road routes).
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "server/DostepXML.h"

#include <algorithm>

namespace {

using K = TODostepXML::TKomenda;
using P = TPolaczenie;
using R = TODostepXML::TPonowneLogowanie;
using O = TODostepXML::TOdpowiedz;
using W = TODostepXML::TWynik;
constexpr int kPost = TODostepXML::kStatusPostu;

// clang-format off
constexpr TODostepXML::TOpisKomendy kKatalog[] = {
    {K::PobierzDefinicjeSygnalow,   "PodajDefinicjeSygnalow",            P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Bool,   0,     0},
    {K::DefinicjeSygnalowPojazdu,   "PodajDefinicjeSygnalow",            P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Brak,   0,     0},
    {K::UsunObszaryZSerwera,        "UsunObszary3",                      P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 0,     255},
    {K::PobierzOkresyZ,             "PrzeslijOkresyZ",                   P::SynchroHTTP,         R::Nie,          O::TekstOprozniony, W::Bool,   0,     0},
    {K::PobierzNazwyDrogPlatnych,   "DrogiPlatneNazwy",                  P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Status, kPost, 213},
    {K::PobierzSublicencje,         "PobierzSublicencje",                P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Bool,   0,     0},
    {K::ZapiszSublicencje,          "ZapiszSublicencje",                 P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 0,     1},
    {K::ZmienHasloSublicencji,      "ZmienHasloSublicencji",             P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 0,     1},
    {K::PodajHasloSublicencji,      "PodajHasloSublicencji",             P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 0,     1},
    {K::SynchronizujObszar,         "SynchronizacjaObszaru2",            P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Status, 212,   211},
    {K::SynchronizujOkresyZ,        "SynchronizacjaOkresyZ",             P::SynchroHTTP,         R::Nie,          O::Status,          W::Status, 212,   211},
    {K::SynchronizujPojazdyOkresowZ,"SynchronizacjaPojOkresyZ",          P::SynchroHTTP,         R::Nie,          O::Status,          W::Status, 212,   211},
    {K::UsunObszarZSerwera,         "UsunObszar2",                       P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::UsunOkresZ,                 "UsunOkresZ",                        P::SynchroHTTP,         R::Nie,          O::Status,          W::Status, 212,   211},
    {K::NajblizszeZdarzenia,        "PodajNajblizszeZdarzeniaDoZakresu", P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::EksportujNaSerwer,          "EksportujNaSerwer",                 P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::UsunZSerwera,               "UsunZSerwera",                      P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::UsunZSerweraSN,             "UsunZSerweraSN",                    P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::AktualneAlarmyStref,        "PrzeslijAktualneAlarmyStref",       P::httpRaportStrefyAkt, R::Nie,          O::Tekst,           W::Status, 212,   211},
    {K::PobierzStanZlecen24,        "Zlec24StanAkt",                     P::httpZlec24,          R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::OdbierzSMS,                 "OdbierzSMS2",                       P::httpOdbSMS,          R::Nie,          O::Tekst,           W::Status, 212,   211},
    {K::PobierzZleceniaSMS,         "PobierzZleceniaSMS2",               P::httpOdbSMS,          R::Nie,          O::Tekst,           W::Status, 212,   211},
    {K::HistoryczneAlarmyStref,     "PrzeslijHistoryczneAlarmyStref",    P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::WybudzUrzadzenie,           "Wybudzenie",                        P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::PobierzUstawieniaPojazdu,   "PobierzUstawieniaPojazdu",          P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::PobierzUstawieniaPojazdu2,  "PobierzUstawieniaPojazdu2",         P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::PobierzKierowcowTacho,      "GetKierTacho",                      P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::ListaDokumentowQLDT,        "QLDTListaDokumentow",               P::SynchroHTTP,         R::Tak,          O::Lista,           W::Status, 212,   211},
    {K::ListaPlikowDDD,             "DDDListaPlikow",                    P::SynchroHTTP,         R::Tak,          O::Lista,           W::Status, 212,   211},
    {K::PobierzStanLicznika,        "PobierzStanLicznika",               P::SynchroHTTP,         R::Tak,          O::TekstOprozniony, W::Brak,   0,     0},
    {K::PojazdyIdentyfikatora,      "PodajPojazdyIdentyfikatora",        P::SynchroHTTP,         R::Tak,          O::Lista,           W::Status, 212,   211},
    {K::PrzypiszKierowce,           "PrzypiszKierowce",                  P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::ListaPrzypisanKierowcy,     "KierowcaListaPrzypisan",            P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::ZapiszUstawieniaPojazdu,    "ZapiszUstawieniaPojazdu",           P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::ZapiszAdresEmailPojazdu,    "ZapiszUstawieniaPojazdu2",          P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::UstawParametrKSYS,          "AKTKSYS",                           P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::ZapiszIkonePojazdu,         "ZapiszIkonePojazdu",                P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::KorektaLicznikaKm,          "KorektaLKM",                        P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::TrasaOdcinka,               "ROUTE",                             P::SynchroHTTP,         R::Tak,          O::Tekst,           W::Status, 212,   211},
    {K::WyslijSMS,                  "WyslijSMS2",                        P::SynchroHTTP,         R::NaPolaczeniu, O::Status,          W::Status, 212,   211},
    {K::WyslijKomunikatRQ1,         "WyslijRQ1Komunikat",                P::SynchroHTTP,         R::Tak,          O::Status,          W::Status, 212,   211},
    {K::OdbierzKomunikatyRQ1,       "OdbierzRQ1Komunikat",               P::httpOdbSMS,          R::PrzezSynchro, O::Tekst,           W::Status, 212,   211},
};
// clang-format on
static_assert(std::size(kKatalog) == std::size_t(K::Liczba), "one row per command");

constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < std::size(kKatalog); ++i)
        if (std::size_t(kKatalog[i].komenda) != i)
            return false;
    return true;
}
static_assert(rowsInOrder(), "the rows follow the order of TKomenda");

constexpr int kDlugoscEmail = 50;
constexpr int kZnakowWspolrzednej = 8;
constexpr std::int64_t kMinOdstepMetrow = 2000;
constexpr double kMinOdstepWOdcinkuKm = 1.0;
constexpr std::size_t kPunktowOdcinka = 8;

double odlegloscKm(const TPunktTrasy &a, const TPunktTrasy &b)
{
    return Robocze::OdlegloscKm({a.Szerokosc, a.Dlugosc}, {b.Szerokosc, b.Dlugosc});
}

} // namespace

const TODostepXML::TOpisKomendy &TODostepXML::OpisKomendy(TKomenda k)
{
    return kKatalog[static_cast<std::size_t>(k)];
}

TRozkazXML TODostepXML::RozkazKomendy(TKomenda k) const
{
    return NowyRozkaz(OpisKomendy(k).rozkaz);
}

int TODostepXML::WykonajKomende(TKomenda k, const TRozkazXML &request, QByteArray *answer,
                                TPolaczenie polaczenie)
{
    const TOpisKomendy &row = OpisKomendy(k);
    const TPolaczenie conn = row.ponownie == TPonowneLogowanie::NaPolaczeniu ? polaczenie
                                                                            : row.polaczenie;
    auto post = [&](bool powtorka, const QByteArray &t) {
        const TPolaczenie c = powtorka && row.ponownie == TPonowneLogowanie::PrzezSynchro
                                      ? TPolaczenie::SynchroHTTP
                                      : conn;
        return c == TPolaczenie::SynchroHTTP ? WyslijSynchro(AdresXML(), t)
                                             : WyslijNaPolaczeniu(c, AdresXML(), t);
    };
    auto zaloguj = [&] {
        if (row.ponownie == TPonowneLogowanie::NaPolaczeniu)
            ZalogujNaPolaczeniu(conn);
        else
            ZalogujPonownie();
    };
    return wykonaj(row, request, answer, post, zaloguj);
}

int TODostepXML::wykonaj(const TOpisKomendy &row, const TRozkazXML &request, QByteArray *answer,
                         const PostKomendy &post, const std::function<void()> &zaloguj)
{
    if (answer && row.odpowiedz == TOdpowiedz::TekstOprozniony)
        answer->clear();
    try {
        QByteArray text = request.tekst();
        if (text.isEmpty())
            return row.wyjatek; // a value the request may not carry: nothing is sent
        TWynikWyslania w = post(false, text);
        if (!w.wyslane)
            return row.nieWyslane == kStatusPostu ? w.status : row.nieWyslane;
        if (w.status == StatusXML::SesjaNieznana && row.ponownie != TPonowneLogowanie::Nie) {
            zaloguj();
            ObslXML::PodmienIdSesji(text, IdSesji());
            w = post(true, text);
            if (!w.wyslane)
                return StatusXML::SesjaNieznana;
        }
        if (w.status == StatusXML::OK && answer && row.odpowiedz != TOdpowiedz::Status)
            *answer = std::move(w.odpowiedz);
        return w.status;
    } catch (...) {
        return row.wyjatek;
    }
}

int TODostepXML::WykonajKomende(TKomenda k, const TRozkazXML &request, QList<QByteArray> &lines)
{
    QByteArray text;
    const int s = WykonajKomende(k, request, &text);
    if (s == StatusXML::OK)
        lines = velmo::splitLines(text);
    return s;
}

// --- signal definitions ---------------------------------------------------------------------

bool TODostepXML::PobierzDefinicjeSygnalow(std::int32_t sn, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzDefinicjeSygnalow);
    r.dodaj("SNPOJAZD", sn);
    return WykonajKomende(TKomenda::PobierzDefinicjeSygnalow, r, &text) == StatusXML::OK;
}

void TODostepXML::DefinicjeSygnalowPojazdu(std::int32_t sn, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::DefinicjeSygnalowPojazdu);
    r.dodaj("SNPOJAZD", sn);
    if (WykonajKomende(TKomenda::DefinicjeSygnalowPojazdu, r, &text) != StatusXML::OK)
        text.clear();
}

// --- areas and periods ----------------------------------------------------------------------

int TODostepXML::UsunObszaryZSerwera(const QList<std::int32_t> &ids)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UsunObszaryZSerwera);
    for (std::int32_t id : ids)
        r.dodaj("ID", id);
    return WykonajKomende(TKomenda::UsunObszaryZSerwera, r, nullptr);
}

int TODostepXML::SynchronizujObszar(const QList<QByteArray> &lines, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::SynchronizujObszar);
    r.dodajBlok(lines);
    return WykonajKomende(TKomenda::SynchronizujObszar, r, &text);
}

int TODostepXML::UsunObszarZSerwera(std::int32_t id)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UsunObszarZSerwera);
    r.dodaj("ID", id);
    return WykonajKomende(TKomenda::UsunObszarZSerwera, r, nullptr);
}

bool TODostepXML::PobierzOkresyZ(QByteArray &text)
{
    return WykonajKomende(TKomenda::PobierzOkresyZ, RozkazKomendy(TKomenda::PobierzOkresyZ), &text)
           == StatusXML::OK;
}

int TODostepXML::SynchronizujOkresyZ(const QList<QByteArray> &lines)
{
    TRozkazXML r = RozkazKomendy(TKomenda::SynchronizujOkresyZ);
    r.dodajBlok(lines);
    return WykonajKomende(TKomenda::SynchronizujOkresyZ, r, nullptr);
}

int TODostepXML::SynchronizujPojazdyOkresowZ(const QList<QByteArray> &lines)
{
    TRozkazXML r = RozkazKomendy(TKomenda::SynchronizujPojazdyOkresowZ);
    r.dodajBlok(lines);
    return WykonajKomende(TKomenda::SynchronizujPojazdyOkresowZ, r, nullptr);
}

int TODostepXML::UsunOkresZ(std::int32_t id)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UsunOkresZ);
    r.dodaj("ID", id);
    return WykonajKomende(TKomenda::UsunOkresZ, r, nullptr);
}

int TODostepXML::PobierzNazwyDrogPlatnych(QByteArray &text)
{
    return WykonajKomende(TKomenda::PobierzNazwyDrogPlatnych,
                          RozkazKomendy(TKomenda::PobierzNazwyDrogPlatnych), &text);
}

// --- sub-accounts -----------------------------------------------------------------------------

bool TODostepXML::PobierzSublicencje(QByteArray &text)
{
    return WykonajKomende(TKomenda::PobierzSublicencje,
                          RozkazKomendy(TKomenda::PobierzSublicencje), &text)
           == StatusXML::OK;
}

int TODostepXML::ZapiszSublicencje(const QList<QByteArray> &lines)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ZapiszSublicencje);
    r.dodajBlok(lines);
    return WykonajKomende(TKomenda::ZapiszSublicencje, r, nullptr);
}

int TODostepXML::ZmienHasloSublicencji(std::int32_t id, const QString &login, const QString &haslo)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ZmienHasloSublicencji);
    r.dodaj("ID", id).dodaj("LG", login).dodaj("HS", haslo);
    return WykonajKomende(TKomenda::ZmienHasloSublicencji, r, nullptr);
}

int TODostepXML::PodajHasloSublicencji(std::int32_t id, QString &login, QString &haslo)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PodajHasloSublicencji);
    r.dodaj("ID", id);
    QByteArray answer;
    int s = WykonajKomende(TKomenda::PodajHasloSublicencji, r, &answer);
    if (s != StatusXML::OK)
        return s;
    QByteArray value;
    if (ObslXML::WartoscZnacznika(answer, "LG", value))
        login = velmo::fromCp1250(value);
    else
        s = 101;
    if (ObslXML::WartoscZnacznika(answer, "HS", value))
        haslo = velmo::fromCp1250(value);
    else
        s = 102;
    return s;
}

// --- events, tables, zone alarms, orders -------------------------------------------------------

int TODostepXML::NajblizszeZdarzenia(std::int32_t id, TDateTime od, TDateTime do_,
                                     QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::NajblizszeZdarzenia);
    r.dodaj("ID", id).dodajDate("TOD", od).dodajDate("TDO", do_);
    return WykonajKomende(TKomenda::NajblizszeZdarzenia, r, &text);
}

int TODostepXML::EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines,
                                   QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::EksportujNaSerwer);
    r.dodaj("TYP", typ).dodajBlok(lines);
    return WykonajKomende(TKomenda::EksportujNaSerwer, r, &text);
}

int TODostepXML::UsunZSerwera(std::int32_t typ, QByteArrayView ids)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UsunZSerwera);
    r.dodaj("TYP", typ).dodaj("XID", ids);
    return WykonajKomende(TKomenda::UsunZSerwera, r, nullptr);
}

int TODostepXML::UsunZSerweraSN(std::int32_t typ, QByteArrayView key)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UsunZSerweraSN);
    r.dodaj("TYP", typ).dodaj("SSN", key);
    return WykonajKomende(TKomenda::UsunZSerweraSN, r, nullptr);
}

int TODostepXML::AktualneAlarmyStref(QByteArrayView sn, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::AktualneAlarmyStref);
    r.dodajJesli("SN", sn);
    return WykonajKomende(TKomenda::AktualneAlarmyStref, r, &text);
}

int TODostepXML::HistoryczneAlarmyStref(QByteArrayView sn, TDateTime od, TDateTime do_,
                                        QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::HistoryczneAlarmyStref);
    r.dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_).dodajJesli("SN", sn);
    return WykonajKomende(TKomenda::HistoryczneAlarmyStref, r, &text);
}

int TODostepXML::PobierzStanZlecen24(TDateTime od, TDateTime do_, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzStanZlecen24);
    if (od > 0)
        r.dodajDate("DOD", od);
    if (do_ > 0)
        r.dodajDate("DDO", do_);
    return WykonajKomende(TKomenda::PobierzStanZlecen24, r, &text);
}

// --- SMS and terminal messages -----------------------------------------------------------------

int TODostepXML::OdbierzSMS(TDateTime czas, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::OdbierzSMS);
    r.dodajDate("CZ", czas);
    return WykonajKomende(TKomenda::OdbierzSMS, r, &text);
}

int TODostepXML::PobierzZleceniaSMS(TDateTime czas, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzZleceniaSMS);
    r.dodajDate("CZ", czas);
    return WykonajKomende(TKomenda::PobierzZleceniaSMS, r, &text);
}

TRozkazXML TODostepXML::RozkazWyslijSMS(const QString &numer, const QString &tekst) const
{
    TRozkazXML r = RozkazKomendy(TKomenda::WyslijSMS);
    r.dodaj("NR", numer).dodaj("TR", QByteArrayView(ObslXML::KodujKonceLinii(velmo::toCp1250(tekst))));
    return r;
}

int TODostepXML::WyslijSMS(const QString &numer, const QString &tekst, TPolaczenie polaczenie)
{
    return WykonajKomende(TKomenda::WyslijSMS, RozkazWyslijSMS(numer, tekst), nullptr, polaczenie);
}

int TODostepXML::WyslijSMS(const QString &numer, const QString &tekst,
                           velmo::HttpConnection &connection, std::atomic<int> &licznik)
{
    auto post = [&](bool, const QByteArray &t) {
        return WyslijNaPolaczeniu(connection, licznik, AdresXML(), t);
    };
    auto zaloguj = [&] {
        ZalogujNaPolaczeniu(connection, licznik);
    };
    return wykonaj(OpisKomendy(TKomenda::WyslijSMS), RozkazWyslijSMS(numer, tekst), nullptr, post,
                   zaloguj);
}

int TODostepXML::WyslijKomunikatRQ1(QByteArrayView sn, const QString &tekst, TDateTime czas)
{
    TRozkazXML r = RozkazKomendy(TKomenda::WyslijKomunikatRQ1);
    r.dodaj("SN", sn)
            .dodajDate("CZ", czas == 0 ? velmo::now() : czas)
            .dodaj("TR", QByteArrayView(ObslXML::KodujKonceLinii(velmo::toCp1250(tekst))));
    return WykonajKomende(TKomenda::WyslijKomunikatRQ1, r, nullptr);
}

int TODostepXML::OdbierzKomunikatyRQ1(TDateTime od, TDateTime do_, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::OdbierzKomunikatyRQ1);
    r.dodajDate("CW", od).dodajDate("CO", do_);
    return WykonajKomende(TKomenda::OdbierzKomunikatyRQ1, r, &text);
}

// --- vehicles ---------------------------------------------------------------------------------

int TODostepXML::WybudzUrzadzenie(std::int32_t sn)
{
    TRozkazXML r = RozkazKomendy(TKomenda::WybudzUrzadzenie);
    r.dodaj("SNPOJAZD", sn);
    return WykonajKomende(TKomenda::WybudzUrzadzenie, r, nullptr);
}

int TODostepXML::PobierzUstawieniaPojazdu(std::int32_t sn, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzUstawieniaPojazdu);
    r.dodaj("SN", sn);
    return WykonajKomende(TKomenda::PobierzUstawieniaPojazdu, r, &text);
}

int TODostepXML::PobierzUstawieniaPojazdu2(std::int32_t sn, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzUstawieniaPojazdu2);
    r.dodaj("SN", sn);
    return WykonajKomende(TKomenda::PobierzUstawieniaPojazdu2, r, &text);
}

QString TODostepXML::PobierzAdresEmailPojazdu(std::int32_t sn)
{
    if (sn <= 0)
        return {};
    QByteArray text, value;
    if (PobierzUstawieniaPojazdu2(sn, text) != 200
        || !ObslXML::WartoscZnacznika(text, "EMAIL", value))
        return {};
    return velmo::fromCp1250(value).trimmed();
}

int TODostepXML::ZapiszUstawieniaPojazdu(QByteArrayView sn, const TLimityPojazdu &limity,
                                         std::int32_t rpmJalowe, std::int32_t rpmNiskie,
                                         std::int32_t rpmWysokie, std::int32_t ks21, bool bezKS21)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ZapiszUstawieniaPojazdu);
    r.dodaj("SN", sn)
            .dodaj("MAXV", limity[6])
            .dodaj("MAXRPM", limity[2])
            .dodaj("MAXTEMP", limity[0])
            .dodaj("MINTEMP", limity[1])
            .dodaj("RPMJAL", rpmJalowe)
            .dodaj("RPML", rpmNiskie)
            .dodaj("RPMH", rpmWysokie);
    if (!bezKS21)
        r.dodaj("KS21", ks21);
    return WykonajKomende(TKomenda::ZapiszUstawieniaPojazdu, r, nullptr);
}

int TODostepXML::ZapiszAdresEmailPojazdu(std::int32_t sn, const QString &adres)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ZapiszAdresEmailPojazdu);
    r.dodaj("SN", sn).dodaj("EMAIL", adres.left(kDlugoscEmail));
    return WykonajKomende(TKomenda::ZapiszAdresEmailPojazdu, r, nullptr);
}

int TODostepXML::UstawParametrKSYS(QByteArrayView sn, std::int32_t numer, std::int32_t wartosc)
{
    TRozkazXML r = RozkazKomendy(TKomenda::UstawParametrKSYS);
    r.dodaj("SN", sn).dodaj("NR", numer).dodaj("X", wartosc);
    return WykonajKomende(TKomenda::UstawParametrKSYS, r, nullptr);
}

int TODostepXML::ZapiszIkonePojazdu(QByteArrayView sn, std::int32_t ikhi, std::int32_t iklo)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ZapiszIkonePojazdu);
    r.dodaj("SN", sn).dodaj("IKHI", ikhi).dodaj("IKLO", iklo);
    return WykonajKomende(TKomenda::ZapiszIkonePojazdu, r, nullptr);
}

int TODostepXML::KorektaLicznikaKm(std::int32_t sn, std::int32_t km)
{
    TRozkazXML r = RozkazKomendy(TKomenda::KorektaLicznikaKm);
    r.dodaj("SN", sn).dodaj("LKM", km);
    return WykonajKomende(TKomenda::KorektaLicznikaKm, r, nullptr);
}

void TODostepXML::PobierzStanLicznika(QByteArrayView id, TDateTime data, QByteArray &text)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PobierzStanLicznika);
    r.dodaj("ID", id).dodajDate("DATA", data);
    if (WykonajKomende(TKomenda::PobierzStanLicznika, r, &text) != StatusXML::OK)
        text.clear();
}

// --- drivers ----------------------------------------------------------------------------------

int TODostepXML::PobierzKierowcowTacho(QByteArray &text)
{
    return WykonajKomende(TKomenda::PobierzKierowcowTacho,
                          RozkazKomendy(TKomenda::PobierzKierowcowTacho), &text);
}

int TODostepXML::PrzypiszKierowce(std::int32_t sn, std::int32_t idKierowcy, TDateTime od)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PrzypiszKierowce);
    r.dodaj("SNPO", sn).dodaj("IDKIER", idKierowcy).dodajDate("OKRESOD", od);
    return WykonajKomende(TKomenda::PrzypiszKierowce, r, nullptr);
}

void TODostepXML::CzytajPrzypisania(const QByteArray &answer, std::vector<TRekPrzypisania> &lista)
{
    for (const QByteArray &line : velmo::splitLines(answer)) {
        QByteArray value;
        if (!ObslXML::WartoscZnacznika(line, "PRZYP", value))
            continue;
        const QList<QByteArray> parts = value.split(';');
        if (parts.size() < 3)
            continue;
        bool ok1 = false, ok2 = false;
        const std::int32_t a = parts[0].trimmed().toInt(&ok1);
        const std::int32_t b = parts[1].trimmed().toInt(&ok2);
        if (!ok1 || !ok2 || a == -1 || b == -1)
            continue;
        const TDateTime when = Robocze::TekstXMLNaDataCzas(parts[2].trimmed());
        if (when <= 0)
            continue;
        lista.push_back({a, b, when});
    }
}

int TODostepXML::ListaPrzypisanKierowcy(std::int32_t sn, std::int32_t idKierowcy,
                                        bool tylkoAktywne, std::vector<TRekPrzypisania> &lista)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ListaPrzypisanKierowcy);
    r.dodaj("SNPO", sn).dodaj("IDKIER", idKierowcy);
    if (tylkoAktywne)
        r.dodajLinie("<TYLKOAKT>TAK</TYLKOAKT>");
    QByteArray answer;
    const int s = WykonajKomende(TKomenda::ListaPrzypisanKierowcy, r, &answer);
    if (s == StatusXML::OK)
        CzytajPrzypisania(answer, lista);
    return s;
}

int TODostepXML::PojazdyIdentyfikatora(QByteArrayView ident, TDateTime od, TDateTime do_,
                                       QList<QByteArray> &lista)
{
    TRozkazXML r = RozkazKomendy(TKomenda::PojazdyIdentyfikatora);
    r.dodaj("IDENT", ident).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    return WykonajKomende(TKomenda::PojazdyIdentyfikatora, r, lista);
}

int TODostepXML::ListaDokumentowQLDT(QByteArrayView sn, TDateTime od, QList<QByteArray> &lista)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ListaDokumentowQLDT);
    r.dodajJesli("SN", sn);
    if (od > 0)
        r.dodajDate("OD", od);
    return WykonajKomende(TKomenda::ListaDokumentowQLDT, r, lista);
}

int TODostepXML::ListaPlikowDDD(QByteArrayView sn, QList<QByteArray> &lista)
{
    TRozkazXML r = RozkazKomendy(TKomenda::ListaPlikowDDD);
    r.dodajJesli("SN", sn);
    return WykonajKomende(TKomenda::ListaPlikowDDD, r, lista);
}

// --- road routes ------------------------------------------------------------------------------

QByteArray TODostepXML::LiniaPunktu(const TPunktTrasy &p)
{
    // each number at most 8 characters: the route server's field width
    return "<PKT>" + QByteArray::number(p.Dlugosc, 'g', 15).left(kZnakowWspolrzednej) + ";"
           + QByteArray::number(p.Szerokosc, 'g', 15).left(kZnakowWspolrzednej) + "</PKT>";
}

void TODostepXML::CzytajPunktyTrasy(const QByteArray &answer, std::vector<TPunktTrasy> &punkty)
{
    for (const QByteArray &line : velmo::splitLines(answer)) {
        if (!line.contains("<PKT>"))
            continue;
        const qsizetype gt = line.indexOf('>');
        if (gt < 0)
            continue;
        const qsizetype semi = line.indexOf(';', gt + 1);
        if (semi < 0)
            continue;
        const qsizetype lt = line.indexOf('<', semi + 1);
        if (lt < 0)
            continue;
        TPunktTrasy p;
        p.Dlugosc = Robocze::TekstNaLiczbeDef(line.mid(gt + 1, semi - gt - 1), 0);
        p.Szerokosc = Robocze::TekstNaLiczbeDef(line.mid(semi + 1, lt - semi - 1), 0);
        punkty.push_back(p);
    }
}

int TODostepXML::TrasaOdcinka(std::vector<TPunktTrasy> &punkty, bool dokumentacja)
{
    TRozkazXML r = RozkazKomendy(TKomenda::TrasaOdcinka);
    if (dokumentacja)
        r.dodajLinie("<POWDOK>1</POWDOK>");
    for (const TPunktTrasy &p : punkty)
        r.dodajLinie(LiniaPunktu(p));
    punkty.clear();
    QByteArray answer;
    const int s = WykonajKomende(TKomenda::TrasaOdcinka, r, &answer);
    if (s == StatusXML::OK)
        CzytajPunktyTrasy(answer, punkty);
    return s;
}

void TODostepXML::PrzerzedzPunkty(std::vector<TPunktTrasy> &punkty)
{
    std::size_t i = 0;
    while (i + 1 < punkty.size()) {
        const std::int64_t m =
                velmo::roundHalfEvenToInt64(odlegloscKm(punkty[i], punkty[i + 1]) * 1000.0);
        if (m >= kMinOdstepMetrow)
            ++i;
        else
            punkty.erase(punkty.begin() + std::ptrdiff_t(i));
    }
}

int TODostepXML::WyznaczTrase(std::vector<TPunktTrasy> &punkty, bool dokumentacja)
{
    PrzerzedzPunkty(punkty);
    std::vector<TPunktTrasy> wynik;
    std::vector<TPunktTrasy> odcinek;
    bool odcinekPowtorzony = false; // the chunk holds only the previous chunk's last point
    auto wyslij = [&]() {
        const int s = TrasaOdcinka(odcinek, dokumentacja);
        if (s != StatusXML::OK)
            return false;
        wynik.insert(wynik.end(), odcinek.begin(), odcinek.end());
        odcinek.clear();
        return true;
    };
    std::size_t next = 0; // the points before it have moved into chunks
    while (next < punkty.size()) {
        const TPunktTrasy &p = punkty[next];
        bool pasuje = odcinek.size() < kPunktowOdcinka;
        for (std::size_t j = 0; pasuje && j < odcinek.size(); ++j)
            pasuje = odlegloscKm(p, odcinek[j]) >= kMinOdstepWOdcinkuKm;
        // a chunk of the repeated point alone takes the next point whatever its distance, or
        // the same two points would be tried for ever
        if (pasuje || odcinekPowtorzony) {
            odcinek.push_back(p);
            ++next;
            odcinekPowtorzony = false;
            continue;
        }
        // the next chunk starts where this one ends
        punkty[--next] = odcinek.back();
        punkty.erase(punkty.begin(), punkty.begin() + std::ptrdiff_t(next));
        next = 0;
        if (!wyslij())
            return 0;
        odcinekPowtorzony = true;
    }
    punkty.clear(); // every point is in the last chunk now
    if (!odcinek.empty() && !wyslij())
        return 0;
    punkty = std::move(wynik);
    return StatusXML::OK;
}
