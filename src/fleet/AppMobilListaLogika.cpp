#include "fleet/AppMobilListaLogika.h"

#include "agriculture/ExcLog.h"
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "server/DostepXML.h"
#include "tables/TekstRekordu.h"

#include <QDate>

#include <exception>

using namespace velmo;

namespace {

const QString kAppMobilLog = QStringLiteral("Excn.log");

// The page's own wording of the messages of adding.
QString appMobilPustaNazwa(TAppMobilListaLogika::TStrona s)
{
    return s == TAppMobilListaLogika::Aktywnosci
                   ? QStringLiteral("Nazwa aktywności nie może być pusta")
                   : QStringLiteral("Nazwa działania nie może być pusta");
}

QString appMobilIstnieje(TAppMobilListaLogika::TStrona s)
{
    return s == TAppMobilListaLogika::Aktywnosci ? QStringLiteral("Podana aktywność już istnieje")
                                                 : QStringLiteral("Działanie już istnieje");
}

const QString kAppMobilNiedozwolona
        = QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi");

} // namespace

TAppMobilListaLogika::TAppMobilListaLogika(const QString &folderTabel, const QString &folderLogu)
    : m_aktywnosci(std::make_unique<TOQarn_BXML_Aktywnosc>(nullptr, folderTabel))
    , m_dzialania(std::make_unique<TOQarn_BXML_Dzialania>(nullptr, folderTabel))
    , m_folderLogu(folderLogu)
{
    Post = [this](const QString &url, const QByteArray &body) {
        if (!m_http) {
            m_http = std::make_unique<HttpConnection>();
            m_http->setTransferTimeout(6000);
            m_http->setContentType("text/html");
            m_http->setAccept("text/html, */*");
            m_http->setUserAgent(HttpConnection::kProtocolUserAgent);
        }
        return m_http->post(url, body);
    };
    Adres = [] { return ODostepXML ? ODostepXML->AdresXML() : QString(); };
    IdSesji = [] { return ODostepXML ? ODostepXML->IdSesji() : QByteArray(); };
    ZalogujPonownie = [] { return ODostepXML ? ODostepXML->ZalogujPonownie() : 0; };
}

TAppMobilListaLogika::~TAppMobilListaLogika() = default;

template<class F>
decltype(auto) TAppMobilListaLogika::naTabeli(TStrona s, F &&f)
{
    if (s == Aktywnosci)
        return f(*m_aktywnosci);
    return f(*m_dzialania);
}

template<class F>
decltype(auto) TAppMobilListaLogika::naTabeli(TStrona s, F &&f) const
{
    if (s == Aktywnosci)
        return f(std::as_const(*m_aktywnosci));
    return f(std::as_const(*m_dzialania));
}

void TAppMobilListaLogika::loguj(const QString &tekst) const
{
    Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kAppMobilLog, tekst);
}

int TAppMobilListaLogika::LiczbaRekordow(TStrona s) const
{
    return naTabeli(s, [](const auto &t) { return t.LiczbaRekordow(); });
}

void TAppMobilListaLogika::Wczytaj()
{
    m_aktywnosci->Wczytaj();
    m_dzialania->Wczytaj();
    WypelnijListe(Aktywnosci);
    WypelnijListe(Dzialania);
}

void TAppMobilListaLogika::WypelnijListe(TStrona s)
{
    std::vector<TWpis> &lista = m_listy[s];
    lista.clear();
    try {
        naTabeli(s, [&](auto &t) {
            lista.reserve(t.Rekordy.size());
            for (const auto &r : t.Rekordy)
                lista.push_back(TWpis{r->XID, r->S_NZ, r.get()});
        });
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kAppMobilLog, e);
    }
}

TRekBXML_AppMobil *TAppMobilListaLogika::Rekord(TStrona s, std::int32_t xid) const
{
    return naTabeli(s, [xid](const auto &t) -> TRekBXML_AppMobil * { return t.ZnajdzPoXID(xid); });
}

std::optional<std::int32_t> TAppMobilListaLogika::Dodaj(TStrona s,
                                                        const std::optional<QString> &tekst)
{
    if (!tekst)
        return std::nullopt;
    if (tekst->isEmpty()) {
        Robocze::Komunikat(appMobilPustaNazwa(s), QStringLiteral("Błąd"));
        return std::nullopt;
    }
    return naTabeli(s, [&](auto &t) -> std::optional<std::int32_t> {
        if (t.ZnajdzPoNazwie(*tekst)) {
            Robocze::Komunikat(appMobilIstnieje(s), QStringLiteral("Błąd"));
            return std::nullopt;
        }
        auto r = t.NowyRekord();
        r->XID = t.NoweXID();
        r->S_NZ = tekst->left(TOQarn_BXML_Aktywnosc::kNazwa);
        r->NAZWA = r->S_NZ;
        const std::int32_t xid = r->XID;
        t.Dodaj(std::move(r));
        t.Sortuj();
        t.Zapisz();
        WypelnijListe(s);
        return xid;
    });
}

bool TAppMobilListaLogika::ZmienNazwe(TStrona s, std::int32_t xid, const QString &nazwa)
{
    return naTabeli(s, [&](auto &t) {
        auto *r = t.ZnajdzPoXID(xid);
        if (!r)
            return false;
        r->S_NZ = nazwa.left(TOQarn_BXML_Aktywnosc::kNazwa);
        r->NAZWA = r->S_NZ;
        r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
        t.Sortuj();
        t.Zapisz();
        for (TWpis &w : m_listy[s])
            if (w.Rekord == r) {
                w.Nazwa = r->S_NZ;
                w.XID = r->XID;
            }
        return true;
    });
}

bool TAppMobilListaLogika::Usun(TStrona s, const std::vector<std::int32_t> &xidy)
{
    if (xidy.empty() || !Robocze::Potwierdz())
        return false;
    naTabeli(s, [&](auto &t) {
        bool usunieto = false;
        bool zapytano = false, zSerwera = false;
        try {
            for (const std::int32_t xid : xidy) {
                const int i = t.IndeksPoXID(xid);
                if (i < 0)
                    continue;
                auto *r = t.Rekord(i);
                if (r->XID > 0) {
                    if (!zapytano) {
                        zSerwera = Robocze::Potwierdz(
                                QStringLiteral("Czy usunąć również z serwera?"));
                        zapytano = true;
                    }
                    if (zSerwera) {
                        const int status = t.UsunNaSerwerze({r});
                        if (status != 200) {
                            Robocze::Komunikat(QStringLiteral("Błąd: %1").arg(status),
                                               QStringLiteral("Error"));
                            break;
                        }
                    }
                }
                t.Usun(i);
                t.Sortuj();
                usunieto = true;
            }
        } catch (const std::exception &e) {
            Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kAppMobilLog, e);
        }
        // what was removed before a refused server deletion stays removed: saved, so that the
        // file and the list agree with the table
        if (usunieto)
            t.Zapisz();
    });
    WypelnijListe(s);
    return true;
}

int TAppMobilListaLogika::Eksportuj(TStrona s)
{
    if (LiczbaRekordow(s) == 0) {
        Robocze::Komunikat(QStringLiteral("Lista jest pusta"), QStringLiteral("Błąd"));
        return -1;
    }
    if (!Robocze::Potwierdz())
        return -1;
    int status = 0;
    try {
        status = naTabeli(s, [](auto &t) { return t.WyslijRekordy(nullptr, true); });
    } catch (...) {
        status = 0;
    }
    switch (status) {
    case 200:
        WypelnijListe(s);
        Robocze::Komunikat(QStringLiteral("Eksport wykonany pomyślnie"), QStringLiteral("Wykonano"));
        break;
    case 220:
        Robocze::Komunikat(kAppMobilNiedozwolona, QStringLiteral("Usługa niedozwolona"));
        break;
    case 1:
        break;
    default:
        Robocze::Komunikat(QStringLiteral("Błąd eksportu: %1").arg(status), QStringLiteral("Uwaga"));
        break;
    }
    return status;
}

int TAppMobilListaLogika::Importuj(TStrona s, bool usunWszystkie)
{
    if (!Robocze::Potwierdz())
        return -1;
    const int status = naTabeli(s, [&](auto &t) {
        using Rek = typename std::decay_t<decltype(t)>::TypRekordu;
        // the records removed before the import, put back when it fails: nothing is lost
        std::vector<std::unique_ptr<Rek>> zachowane;
        if (usunWszystkie) {
            zachowane = std::move(t.Rekordy);
            t.Rekordy.clear();
            t.Indeks.posortowany = false;
        }
        int wynik = 0;
        try {
            wynik = t.PobierzZmianyZSerwera(QString(), 0, 0);
        } catch (...) {
            wynik = 0;
        }
        if (usunWszystkie) {
            if (wynik == 200) {
                // the removal is a change even when the server sent nothing
                t.Sortuj();
                t.Zapisz();
            } else {
                t.Rekordy = std::move(zachowane);
                t.Indeks.posortowany = false;
                t.Sortuj();
            }
        }
        return wynik;
    });
    switch (status) {
    case 200:
        WypelnijListe(s);
        Robocze::Komunikat(QStringLiteral("Import zakończony"), QStringLiteral("Wykonano"));
        break;
    case 220:
        Robocze::Komunikat(kAppMobilNiedozwolona, QStringLiteral("Usługa niedozwolona"));
        break;
    default:
        Robocze::Komunikat(QStringLiteral("Błąd importu: %1").arg(status), QStringLiteral("Uwaga"));
        break;
    }
    return status;
}

// --- the test page --------------------------------------------------------------------------------

TDateTime TAppMobilListaLogika::PoczatekOkresu()
{
    return velmo::fromQDate(QDate(2014, 7, 1));
}

QByteArray TAppMobilListaLogika::ZapytanieAktywnosci(const QByteArray &idSesji, const QString &xid,
                                                     TDateTime od, TDateTime do_)
{
    QByteArray text;
    ObslXML::DodajLinie(text, ObslXML::LiniaZnacznika(0, "IDSESJI", idSesji));
    ObslXML::DodajLinie(text, ObslXML::LiniaZnacznika(0, "ROZKAZ", "GetAktywnoscKierowcow"));
    if (!xid.isEmpty())
        ObslXML::DodajLinie(text, ObslXML::LiniaZnacznika(0, "XID", toCp1250(xid)));
    ObslXML::DodajLinie(text,
                        ObslXML::LiniaZnacznika(0, "OKRESOD", Robocze::DataCzasTekstXML(od)));
    ObslXML::DodajLinie(text,
                        ObslXML::LiniaZnacznika(0, "OKRESDO", Robocze::DataCzasTekstXML(do_)));
    return text;
}

int TAppMobilListaLogika::PobierzAktywnosci(const QString &xid, QByteArray &odpowiedz)
{
    odpowiedz.clear();
    try {
        QByteArray text = ZapytanieAktywnosci(IdSesji(), xid, PoczatekOkresu(), velmo::now());
        const QString adres = Adres();
        HttpResult r = Post(adres, text);
        if (!r.sent)
            return 212;
        int status = r.status;
        if (status == 201) {
            ZalogujPonownie();
            ObslXML::PodmienIdSesji(text, IdSesji());
            r = Post(adres, text);
            status = r.sent ? r.status : 201;
        }
        if (status == 200)
            odpowiedz = r.body;
        return status;
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kAppMobilLog, e);
        return 211;
    } catch (...) {
        loguj(QStringLiteral("GetAktywnoscKierowcow: nieznany wyjątek"));
        return 211;
    }
}

std::vector<TRekAtywnSerw> TAppMobilListaLogika::RozbierzAktywnosci(QByteArrayView odpowiedz)
{
    std::vector<TRekAtywnSerw> wynik;
    const std::vector<QByteArrayView> linie = linieTekstu(odpowiedz);
    const auto calkowita = [](QByteArrayView v) {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        return ok ? std::int32_t(n) : std::int32_t(-1);
    };
    const auto rzeczywista = [](QByteArrayView v) {
        QByteArray t = v.trimmed().toByteArray();
        t.replace(',', '.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? d : 0.0;
    };
    dlaBlokow(linie, "AKTK", [&](LinieBloku blok) {
        TRekAtywnSerw a;
        QByteArrayView tag, value;
        for (QByteArrayView l : blok) {
            if (!poleLinii(l, tag, value))
                continue;
            if (tag == "XID")
                a.XID = calkowita(value);
            else if (tag == "IDOBS")
                a.IDOBS = calkowita(value);
            else if (tag == "DATA")
                a.DATA = Robocze::TekstXMLNaDataCzas(value);
            else if (tag == "AKTYW")
                a.AKTYW = fromCp1250(value.toByteArray());
            else if (tag == "LATNS")
                a.LATNS = rzeczywista(value);
            else if (tag == "LONEW")
                a.LONEW = rzeczywista(value);
        }
        // an empty or unreadable date counts as none
        if (a.XID != -1 && a.DATA > 0)
            wynik.push_back(std::move(a));
    });
    return wynik;
}

QString TAppMobilListaLogika::TekstAktywnosci(const std::vector<TRekAtywnSerw> &aktywnosci)
{
    QString t;
    const QString crlf = QStringLiteral("\r\n");
    for (const TRekAtywnSerw &a : aktywnosci) {
        t += QStringLiteral("ID: ") + QString::number(a.XID) + crlf;
        t += QStringLiteral("ID Obszaru: ") + QString::number(a.IDOBS) + crlf;
        t += QStringLiteral("Data: ") + QString::fromLatin1(Robocze::DataCzasTekst(a.DATA)) + crlf;
        t += QStringLiteral("Aktywnosc: ") + a.AKTYW + crlf;
        t += QStringLiteral("POzycja GPS: ") + QString::number(a.LATNS, 'g', 15)
             + QStringLiteral(", ") + QString::number(a.LONEW, 'g', 15) + crlf + crlf;
    }
    return t;
}
