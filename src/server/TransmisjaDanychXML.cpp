// The older transfer: ordering a prepared file, waiting for it, the chunked download and the
// decoding of the file into the caller's lists.
#include "server/TransmisjaDanychXML.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/HttpConnection.h"
#include "platform/InstallationId.h"
#include "platform/ProgramFolder.h"
#include "server/DostepXML.h"
#include "server/Logowanie.h"
#include "server/NadzorTransmisji.h"
#include "server/RozkazXML.h"
#include "server/WywolanieGUI.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <condition_variable>

TOTransmisjaDanychXML2 *OTransmisjaDanychXML2 = nullptr;

namespace {

TOTransmisjaDanychXML::FabrykaWidoku &fabrykaWidoku()
{
    static TOTransmisjaDanychXML::FabrykaWidoku f;
    return f;
}

const QString kPlikJezykowy = QStringLiteral("TransmisjaXML.txt");

} // namespace

// The worker: one step of the state machine after every sleep, until the window goes.
class TOTransmisjaDanychXML::TWatek : public QThread
{
public:
    explicit TWatek(TOTransmisjaDanychXML &okno)
        : m_okno(okno)
    {}

    void zatrzymaj()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_okno.przerwijZadanie();
    }

protected:
    void run() override
    {
        velmo::HttpConnection http;
        {
            std::lock_guard lock(m_okno.m_mutex);
            m_okno.m_polaczenie = &http;
        }
        m_http = &http;
        int wyjatki = 0;
        while (spij(m_okno.m_czasy.krokMs)) {
            try {
                krok();
            } catch (...) {
                if (!spij(m_okno.m_czasy.poWyjatkuMs))
                    break;
                if (++wyjatki > kLimitWyjatkow)
                    m_okno.Stan = StanBlad;
            }
        }
        odrzucCzesc();
        std::lock_guard lock(m_okno.m_mutex);
        m_okno.m_polaczenie = nullptr;
        m_http = nullptr;
    }

private:
    // false once the thread is to stop
    bool spij(int ms)
    {
        std::unique_lock lock(m_mutex);
        return !m_cv.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)),
                              [this] { return m_stop; });
    }
    bool stop()
    {
        std::lock_guard lock(m_mutex);
        return m_stop;
    }

    QString tekst(const char *klucz) const
    {
        return PomoceVL::SlownikTekst(m_okno.Teksty, QString::fromLatin1(klucz));
    }

    // The one wrapper of every post: the window's watchdog counts the request's seconds.
    int wyslij(const QByteArray &tekst, QByteArray *odpowiedz = nullptr)
    {
        if (tekst.isEmpty())
            return StatusXML::Wyjatek; // the builder refused a value
        m_okno.LicznikZadania = 0;
        const velmo::HttpResult r = m_http->post(m_okno.AdresXML, tekst);
        int status;
        if (m_okno.LicznikZadania.load() == -2)
            status = StatusXML::Przerwane;
        else if (!r.sent)
            status = StatusXML::NieWyslaneWatku;
        else
            status = r.status;
        m_okno.LicznikZadania = -1;
        if (odpowiedz)
            *odpowiedz = r.body;
        return status;
    }
    int wyslijPolecenie(QByteArrayView polecenie)
    {
        return wyslij(TRozkazXML(polecenie, m_idSesji).tekst());
    }

    int zaloguj()
    {
        if (m_bezLogowania)
            return StatusXML::BrakLogowania;
        QByteArray login, haslo;
        if (!ObslXML::RozbierzLoginHaslo(m_okno.KodDostepu, login, haslo)) {
            m_bezLogowania = true;
            return StatusXML::BrakLogowania;
        }
        try {
            QByteArray odp;
            const int s = wyslij(TekstLogowania(login, haslo, velmo::installationId()), &odp);
            QByteArray id;
            if (s == StatusXML::OK && !odp.isEmpty()
                && ObslXML::WartoscZnacznika(odp, "IDSESJI", id))
                m_idSesji = id;
            if (m_idSesji.isEmpty())
                m_bezLogowania = true; // no further login during the window's life
            return s;
        } catch (...) {
            return StatusXML::WyjatekLogowania;
        }
    }

    void krok()
    {
        if (m_okno.Anulowano.load()) {
            if (m_okno.Stan.load() == StanPobierz)
                wyslijPolecenie("TransPlikAnuluj");
            m_okno.Stan = StanCzeka;
            return;
        }
        switch (m_okno.Stan.load()) {
        case StanCzeka:
            spij(m_okno.m_czasy.krokMs);
            break;
        case StanZamow:
            zamow();
            break;
        case StanCzekajNaPlik:
            czekajNaPlik();
            break;
        case StanPobierz:
            pobierz();
            break;
        default:
            break;
        }
    }

    void zamow()
    {
        m_okno.pokazTekst(tekst("kom1"));
        QByteArray odp;
        int s = wyslij(m_okno.TekstZamowienia(m_idSesji), &odp);
        if (s == StatusXML::SesjaNieznana) {
            zaloguj();
            s = wyslij(m_okno.TekstZamowienia(m_idSesji), &odp);
        }
        if (s == StatusXML::OK && !ObslXML::WartoscZnacznika(odp, "PLIK", m_plik))
            s = StatusXML::NieWyslaneWatku;
        if (s != StatusXML::OK) {
            m_okno.pokazTekst(m_okno.TekstBledu(s));
            m_okno.Stan = StanBlad;
            return;
        }
        if (m_okno.TrybTransmisji == 1) {
            QByteArray v;
            if (ObslXML::WartoscZnacznika(odp, "IDZNEV", v)) {
                const qint64 id = velmo::parseInt64(QByteArrayView(v)).value_or(0);
                if (id != 0)
                    velmo::DopiszDoPliku(QString::number(id),
                                         velmo::programPath(QStringLiteral("ZNEV_zk.txt")));
            }
        }
        m_nieGotowe = m_bledy = 0;
        m_okno.LicznikSprawdzen = 0;
        m_okno.Stan = StanCzekajNaPlik;
    }

    void czekajNaPlik()
    {
        m_okno.pokazTekst(tekst("kom2"));
        if (!spij(m_okno.m_czasy.czekanieNaPlikMs))
            return;
        ++m_okno.LicznikSprawdzen;
        const int s = wyslij(TRozkazXML("TransPlikCzyJest", m_idSesji)
                                     .dodaj("PLIK", QByteArrayView(m_plik))
                                     .tekst());
        if (s == StatusXML::OK) {
            m_okno.pokazTekst(tekst("kom3"));
            m_nieGotowe = m_bledy = 0;
            m_okno.Stan = StanPobierz;
            return;
        }
        if (s == StatusXML::SesjaNieznana) {
            m_okno.pokazTekst(tekst("blad201"));
            m_okno.Stan = StanBlad;
            return;
        }
        if (s == 210)
            ++m_nieGotowe;
        else
            ++m_bledy;
        if (m_nieGotowe >= kLimitNieGotowy) {
            wyslijPolecenie("TransPlikAnuluj");
            m_okno.pokazTekst(tekst("bladB1"));
            m_okno.Stan = StanBlad;
        } else if (m_bledy >= kLimitBledow) {
            wyslijPolecenie("TransPlikAnuluj");
            m_okno.pokazTekst(tekst(s == StatusXML::BrakAutoryzacji ? "bladB205" : "bladB206"));
            m_okno.Stan = StanBlad;
        }
    }

    void pobierz()
    {
        QByteArray odp;
        int s = wyslij(TRozkazXML("TransPlikRozpocznij", m_idSesji).tekst(), &odp);
        qint64 rozmiar = -1;
        if (s == StatusXML::OK) {
            QByteArray v;
            if (ObslXML::WartoscZnacznika(odp, "ROZMIAR", v))
                rozmiar = velmo::parseInt64(QByteArrayView(v.trimmed())).value_or(-1);
            if (rozmiar < 0)
                s = 270;
        }
        if (s == StatusXML::OK) {
            m_czesc = std::make_unique<QTemporaryFile>(
                    velmo::programPath(QStringLiteral("tmpXXXXXX.part")));
            if (!m_czesc->open()) {
                m_czesc.reset();
                s = 207;
            }
        }
        if (s != StatusXML::OK) {
            if (s == 201 || s == 202 || s == 203 || s == 207)
                m_okno.pokazTekst(tekst(QByteArray("blad" + QByteArray::number(s)).constData()));
            else
                m_okno.pokazTekst(tekst("blad1") + QString::number(s));
            m_okno.Stan = StanBlad;
            return;
        }

        const int waga = WagaPaczki(rozmiar);
        int postep = 0, proby = 0;
        bool koniec = false, bladZapisu = false;
        while (!stop()) {
            QByteArray paczka;
            const int r = wyslij(
                    TRozkazXML(proby == 0 ? "TransPlikTransfer" : "TransPlikTransferPowtorz",
                               m_idSesji)
                            .tekst(),
                    &paczka);
            if (r == StatusXML::OK) {
                if (m_czesc->write(paczka) != paczka.size()) {
                    bladZapisu = true;
                } else {
                    postep += waga;
                    m_okno.pokazPostep(std::min(postep / 100, 100));
                    proby = 0;
                }
            } else if (r == StatusXML::SesjaNieznana) {
                koniec = true; // the server's end of the file
            } else {
                m_okno.WynikTransmisji
                        = (r == StatusXML::NieWyslaneWatku || r == StatusXML::Przerwane)
                                  ? WynikNieWyslano
                                  : WynikStatusPaczki;
                ++proby;
            }
            if (m_okno.Anulowano.load()) {
                wyslijPolecenie("TransPlikAnuluj");
                odrzucCzesc();
                m_okno.Stan = StanCzeka; // the server knows already: no second cancel
                return;
            }
            if (koniec || bladZapisu || proby >= kProbyPaczki)
                break;
        }
        if (stop()) {
            odrzucCzesc();
            return;
        }
        QString gotowy;
        if (koniec && !bladZapisu && m_czesc->flush() && m_czesc->size() == rozmiar) {
            // the whole file: only now does it get the name the decoder reads
            QString nazwa = m_czesc->fileName();
            nazwa.replace(nazwa.size() - 5, 5, QStringLiteral(".bin"));
            m_czesc->close();
            if (m_czesc->rename(nazwa)) {
                m_czesc->setAutoRemove(false);
                gotowy = nazwa;
                m_okno.WynikTransmisji = WynikOK;
            } else {
                m_okno.WynikTransmisji = WynikDekodowanie;
            }
        } else if (bladZapisu) {
            m_okno.WynikTransmisji = WynikDekodowanie;
        } else if (koniec) {
            m_okno.WynikTransmisji = WynikStatusPaczki; // fewer or more bytes than announced
        }
        m_czesc.reset();
        {
            std::lock_guard lock(m_okno.m_mutex);
            m_okno.m_plikGotowy = gotowy;
        }
        m_okno.pokazTekst(tekst("kom4"));
        m_okno.Stan = StanPobrany;
    }

    void odrzucCzesc() { m_czesc.reset(); } // QTemporaryFile removes its file

    TOTransmisjaDanychXML &m_okno;
    velmo::HttpConnection *m_http = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop = false;
    QByteArray m_idSesji;
    bool m_bezLogowania = false;
    QByteArray m_plik;
    int m_nieGotowe = 0, m_bledy = 0;
    std::unique_ptr<QTemporaryFile> m_czesc;
};

// --- the window's logic --------------------------------------------------------------------------

TOTransmisjaDanychXML::TOTransmisjaDanychXML(QObject *parent, TCzasyTransmisji czasy)
    : QObject(parent)
    , m_czasy(czasy)
{
    setObjectName(QStringLiteral("TOTransmisjaDanychXML"));
    // FormCreate
    PomoceVL::SlownikWczytaj(Teksty, kPlikJezykowy);
    m_tekst1 = QStringLiteral("Init...");
    if (fabrykaWidoku())
        m_widok = fabrykaWidoku()(*this);
    Timer1.setInterval(m_czasy.tykniecieMs);
    connect(&Timer1, &QTimer::timeout, this, &TOTransmisjaDanychXML::Timer1Timer);
    Timer1.start();
    m_watek = std::make_unique<TWatek>(*this);
    m_watek->start();
}

TOTransmisjaDanychXML::~TOTransmisjaDanychXML()
{
    // FormDestroy: the thread first, so nothing writes into the lists while they go
    Timer1.stop();
    m_watek->zatrzymaj();
    // a transfer that got status 201 waits for the re-login on this thread
    velmo::joinPumping(*m_watek, this);
    m_watek.reset();
    const QString plik = zabierzPlik();
    if (!plik.isEmpty())
        QFile::remove(plik);
    PomoceVL::SlownikZwolnij(Teksty);
}

void TOTransmisjaDanychXML::UstawFabrykeWidoku(FabrykaWidoku fabryka)
{
    fabrykaWidoku() = std::move(fabryka);
}

void TOTransmisjaDanychXML::ustawWidok(std::unique_ptr<WidokTransmisjiDanych> widok)
{
    m_widok = std::move(widok);
    if (m_widok) {
        m_widok->ustawTekst(m_tekst1);
        m_widok->ustawLicznik(QString::number(LicznikSprawdzen.load()));
        m_widok->ustawPostep(m_postep);
    }
}

void TOTransmisjaDanychXML::UstawDostepZSesji()
{
    if (!ODostepXML)
        return;
    AdresXML = ODostepXML->AdresXML();
    KodDostepu = ODostepXML->KodDostepu();
}

int TOTransmisjaDanychXML::ShowModal()
{
    FormShow();
    m_widoczny = true;
    if (m_widok)
        m_widok->pokazOkno();
    QEventLoop petla;
    m_petla = &petla;
    petla.exec();
    m_petla = nullptr;
    return WynikTransmisji.load();
}

void TOTransmisjaDanychXML::FormShow()
{
    WynikTransmisji = WynikOK;
    m_odliczanie = 0;
    Anulowano = false;
    Zdarzenia.clear();
    Nazwy.oproznij();
    Rekordy.clear();
    Linie.clear();
    ustawPostepGUI(0);
    Stan = StanZamow;
}

void TOTransmisjaDanychXML::Button2Click()
{
    Anulowano = true;
    if (oglowny)
        oglowny->Przerwij = true;
}

void TOTransmisjaDanychXML::zamknij()
{
    if (!m_widoczny)
        return;
    m_widoczny = false;
    // FormClose
    INSTRG1 = 0;
    INSTRG2 = 0;
    if (m_widok)
        m_widok->zamknijOkno();
    if (m_petla)
        m_petla->quit();
    Q_EMIT zamknieto();
}

void TOTransmisjaDanychXML::pokazTekst(const QString &tekst)
{
    QMetaObject::invokeMethod(
            this,
            [this, tekst] {
                m_tekst1 = tekst;
                if (m_widok)
                    m_widok->ustawTekst(tekst);
            },
            Qt::QueuedConnection);
}

void TOTransmisjaDanychXML::pokazPostep(int pozycja)
{
    QMetaObject::invokeMethod(
            this, [this, pozycja] { ustawPostepGUI(pozycja); }, Qt::QueuedConnection);
}

void TOTransmisjaDanychXML::ustawPostepGUI(int pozycja)
{
    m_postep = pozycja;
    if (m_widok)
        m_widok->ustawPostep(pozycja);
}

void TOTransmisjaDanychXML::przerwijZadanie()
{
    std::lock_guard lock(m_mutex);
    if (m_polaczenie)
        m_polaczenie->abort(m_polaczenie->runningRequest());
}

bool TOTransmisjaDanychXML::tyknijLicznik(int limit)
{
    if (!velmo::stallTick(LicznikZadania, limit))
        return false;
    // the wrapper tells a dropped request by -2 (unless it ended meanwhile and went idle)
    int idle = -1;
    LicznikZadania.compare_exchange_strong(idle, -2);
    przerwijZadanie();
    return true;
}

QString TOTransmisjaDanychXML::zabierzPlik()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_plikGotowy, QString());
}

void TOTransmisjaDanychXML::zdekoduj()
{
    const QString plik = zabierzPlik();
    bool ok = true;
    switch (TrybTransmisji) {
    case 3:
        ok = KodDekodXML::WczytajPlikLinii(plik, Linie);
        break;
    case 1:
    case 2:
        ok = KodDekodXML::WczytajPlikEV(plik, Rekordy);
        break;
    default:
        ok = KodDekodXML::WczytajPlikZdarzen(plik, Zdarzenia, Nazwy);
        break;
    }
    if (!plik.isEmpty())
        QFile::remove(plik);
    if (!ok)
        WynikTransmisji = WynikDekodowanie;
}

void TOTransmisjaDanychXML::Timer1Timer()
{
    // the time-out message and the decoding handle events; a tick meanwhile waits its turn
    if (m_wTimerze)
        return;
    m_wTimerze = true;
    struct Wyjscie
    {
        bool &flaga;
        ~Wyjscie() { flaga = false; }
    } wyjscie{m_wTimerze};

    if (m_widok)
        m_widok->ustawLicznik(QString::number(LicznikSprawdzen.load()));
    if (!m_widoczny) {
        tyknijLicznik(kLimitUkryty);
        return;
    }
    if (tyknijLicznik(kLimitWidoczny))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Time out"), QStringLiteral("Error"));
    if (Anulowano.load()) {
        m_odliczanie += Stan.load() == StanCzeka ? 2 : 1;
        if (m_odliczanie > 2) {
            zamknij();
            return;
        }
    }
    switch (Stan.load()) {
    case StanZamow:
    case StanCzekajNaPlik:
        if (m_postep + 5 > m_limitPostepu) {
            m_limitPostepu = std::uniform_int_distribution<int>(70, 99)(m_losowanie);
            ustawPostepGUI(0);
        } else {
            ustawPostepGUI(m_postep + 5);
        }
        break;
    case StanPobrany:
        Stan = StanCzeka;
        zdekoduj();
        zamknij();
        break;
    case StanBlad:
        if (++m_odliczanie > 5) {
            Stan = StanCzeka;
            WynikTransmisji = WynikBlad;
            zamknij();
        }
        break;
    default:
        break;
    }
}

QByteArray TOTransmisjaDanychXML::TekstZamowienia(QByteArrayView idSesji) const
{
    const QByteArrayView kompr = "<TRANSPLIKKOMPR></TRANSPLIKKOMPR>";
    switch (TrybTransmisji) {
    case 1: {
        TRozkazXML r("PrzeslijEventy", idSesji);
        r.dodaj("SNPOJAZD", QByteArrayView(ListaPojazdow))
                .dodajDate("OKRESOD", OKRESOD)
                .dodajDate("OKRESDO", OKRESDO);
        if (INSTRG1 > 0)
            r.dodajDate("INSTRG1", INSTRG1);
        if (INSTRG2 > 0)
            r.dodajDate("INSTRG2", INSTRG2);
        r.dodaj("TRYB", int(TrybZdarzen)).dodajLinie(kompr);
        return r.tekst();
    }
    case 2: {
        TRozkazXML r("PrzeslijEventyIdentyfikatora", idSesji);
        r.dodaj("IDENT", qint64(NumerPojazdu))
                .dodajDate("OKRESOD", OKRESOD)
                .dodajDate("OKRESDO", OKRESDO)
                .dodajLinie(kompr);
        return r.tekst();
    }
    case 3: {
        TRozkazXML r("PrzeslijObszary2", idSesji);
        r.dodajJesli("IDX", QByteArrayView(ListaPojazdow)).dodajLinie(kompr);
        return r.tekst();
    }
    default: {
        TRozkazXML r("PrzeslijArchiwalneZdarzenia", idSesji);
        r.dodaj("SNPOJAZD", qint64(NumerPojazdu))
                .dodajDate("OKRESOD", OKRESOD)
                .dodajDate("OKRESDO", OKRESDO);
        if (InterpretacjaDanych)
            r.dodajLinie("<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>");
        if (InterpretacjaStanow)
            r.dodajLinie("<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>");
        if (PominBledne)
            r.dodajLinie("<POMINBLEDNEPOZ></POMINBLEDNEPOZ>");
        r.dodajLinie(kompr);
        return r.tekst();
    }
    }
}

QByteArray TOTransmisjaDanychXML::TekstLogowania(QByteArrayView login, QByteArrayView haslo,
                                                 QByteArrayView unik)
{
    // the main login's lines up to the installation id: the thread sends nothing after them
    const QByteArray t = Logowanie::TekstZadania(login, haslo, unik, 0);
    const QByteArrayView koniec = "</UNIK>";
    return t.left(t.lastIndexOf(koniec) + koniec.size());
}

int TOTransmisjaDanychXML::WagaPaczki(qint64 rozmiar)
{
    const qint64 paczki = rozmiar / kRozmiarPaczki;
    return paczki > 0 ? static_cast<int>(10000 / paczki) : 0;
}

QString TOTransmisjaDanychXML::TekstBledu(int status) const
{
    const char *klucz = nullptr;
    switch (status) {
    case 201:
        klucz = "blad201";
        break;
    case 202:
        klucz = "blad202";
        break;
    case 203:
        klucz = "blad203";
        break;
    case 205:
        klucz = "bladA205";
        break;
    case 206:
        klucz = "bladA206";
        break;
    case 207:
        klucz = "bladA207";
        break;
    case 208:
        klucz = "bladA208";
        break;
    case 210:
        klucz = "bladA210";
        break;
    case 211:
        klucz = "bladA211";
        break;
    case 212:
        klucz = "bladA212";
        break;
    case 214:
        klucz = "bladA214";
        break;
    default:
        return QStringLiteral("Nieznany błąd");
    }
    return PomoceVL::SlownikTekst(Teksty, QString::fromLatin1(klucz));
}

// --- the data module
// ------------------------------------------------------------------------------

TOTransmisjaDanychXML2::TOTransmisjaDanychXML2(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOTransmisjaDanychXML2"));
    OTransmisjaDanychXML2 = this;
}

TOTransmisjaDanychXML2::~TOTransmisjaDanychXML2()
{
    DataModuleDestroy();
    if (OTransmisjaDanychXML2 == this)
        OTransmisjaDanychXML2 = nullptr;
}

void TOTransmisjaDanychXML2::DataModuleCreate()
{
    HTTP = std::make_unique<velmo::HttpConnection>();
    PomoceVL::SlownikWczytaj(Teksty, kPlikJezykowy);
    LicznikZadania = -1;
    Zdarzenia.clear();
    Nazwy.oproznij();
    Rekordy.clear();
    INSTRG1 = INSTRG2 = 0;
}

void TOTransmisjaDanychXML2::DataModuleDestroy()
{
    INSTRG1 = INSTRG2 = 0;
    PomoceVL::SlownikZwolnij(Teksty);
    Zdarzenia.clear();
    Nazwy.oproznij();
    Rekordy.clear();
}
