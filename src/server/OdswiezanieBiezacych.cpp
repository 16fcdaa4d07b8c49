#include "server/OdswiezanieBiezacych.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/Tick.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/KodDekodXML.h"
#include "server/RozkazXML.h"
#include "server/TransmisjaDev.h"
#include "server/WywolanieGUI.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdlib>

TOKontaktXML *OKontaktXML = nullptr;

namespace {

const QString kNapisZadan = QStringLiteral("Trwa pobieranie danych pojazdów...");

std::int32_t intOr(QByteArrayView v, std::int32_t fallback)
{
    return velmo::parseInt32(v).value_or(fallback);
}

bool hasTag(const QByteArray &line, QByteArrayView tag)
{
    return line.contains(tag);
}

} // namespace

// --- the current-events answer ---------------------------------------------------------------

void OdswiezanieBiezacych::DodajOpcje(TRozkazXML &request)
{
    request.dodajLinie("<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>")
            .dodajLinie("<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>")
            .dodajLinie("<POMIARY07></POMIARY07>");
}

void OdswiezanieBiezacych::CzytajOdpowiedz(const QByteArray &answer, TDateTime t, TDateTime now,
                                           TOdpowiedzZdarzen &out)
{
    out.Stany.clear();
    out.Komunikaty.clear();
    const QList<QByteArray> lines = velmo::splitLines(answer);
    QByteArray tag, value;

    // the names of this answer (drivers and states), found by number; the first of a number wins
    std::unordered_map<std::int32_t, QByteArray> names;
    int start = 0, first = 0, closing = 0;
    if (velmo::nextBlockRange(lines, "NAZWY", 0, first, closing)) {
        const int end = closing;
        for (int s = first; velmo::nextBlockRange(lines, "NAZWA", s, first, closing) && closing <= end;
             s = closing) {
            std::int32_t nr = 0;
            QByteArray ss;
            for (int i = first + 1; i < closing; ++i) {
                if (!ObslXML::RozbierzLinie(lines[i], tag, value))
                    continue;
                if (tag == "NR")
                    nr = intOr(value, 0);
                else if (tag == "SS")
                    ss = value.left(20);
            }
            names.try_emplace(nr, ss);
        }
        start = end;
    }
    auto name = [&](std::int32_t nr) {
        const auto it = names.find(nr);
        return it == names.end() ? QByteArray() : it->second;
    };

    int position = start;
    out.Stany.reserve(std::size_t(lines.size() / 30 + 1));
    for (int s = start; velmo::nextBlockRange(lines, "ZDARZENIE", s, first, closing); s = closing) {
        position = closing;
        TOdpowiedzZdarzen::TStan st;
        TRekZdarzenieStare &r = st.Stan;
        r.BlokStanow = TBlokStanow{};
        try {
            const KodDekodXML::Linie block(lines.constData() + first,
                                           std::size_t(closing - first + 1));
            TTekstyZdarzenia texts;
            KodDekodXML::DekodujZdarzenie(block, r, &texts);
            const bool p7 = KodDekodXML::DekodujP7(block, st.P7);
            st.P7[0] = p7 ? 7 : 0;
            if (p7)
                r.BlokDanych = st.P7;
            // the field is empty in a fresh record; an unknown driver leaves it so
            if (const QByteArray driver = name(intOr(texts.KIER, 0)); !driver.isEmpty())
                r.UstawNazweZBloku(driver);

            // the states of the devices' inputs: 16 at most, the rest ignored
            TBlokStanow &states = *r.BlokStanow;
            int count = 0;
            bool open = false;
            StanUrzadzenia::TWpis e;
            for (int i = first + 1; i < closing; ++i) {
                const QByteArray &line = lines[i];
                if (hasTag(line, "<STAN>")) {
                    open = true;
                    e = StanUrzadzenia::TWpis{};
                    e.B = -1;
                    e.Nazwa = name(-1);
                    continue;
                }
                if (!open)
                    continue;
                if (hasTag(line, "</STAN>")) {
                    open = false;
                    if (count < StanUrzadzenia::kLiczbaWpisow)
                        StanUrzadzenia::Zapisz(states, count++, e);
                    continue;
                }
                if (!ObslXML::RozbierzLinie(line, tag, value) || tag.size() != 1)
                    continue;
                switch (tag[0]) {
                case 'N': e.Nazwa = name(intOr(value, -1)); break;
                case 'B': e.B = intOr(value, -1); break;
                case 'I': e.I = intOr(value, 0); break;
                case 'S': e.S = intOr(value, 0); break;
                case 'M': e.M = value == "1"; break;
                case 'P': e.P = static_cast<std::uint8_t>(intOr(value, 0)); break;
                default: break;
                }
            }

            // an event near the moment of the answer (or after it) was received now; an old one
            // keeps its own time
            const TDateTime te = r.Czas();
            const bool fresh = te > t || std::llabs(Robocze::RoznicaMinut(t - te)) < 30;
            r.UstawCzasOdbioru(fresh ? now : te);
        } catch (...) {
            // an unreadable event is still handed over as far as it was read
        }
        out.Stany.push_back(std::move(st));
    }

    for (int s = position; velmo::nextBlockRange(lines, "RQP", s, first, closing); s = closing) {
        TRekKomunikatTerminala m;
        m.WK = 4;
        for (int i = first + 1; i < closing; ++i) {
            if (!ObslXML::RozbierzLinie(lines[i], tag, value))
                continue;
            if (tag == "IDP")
                m.IDP = intOr(value, 0);
            else if (tag == "ID")
                m.ID = intOr(value, 0);
            else if (tag == "WK")
                m.WK = intOr(value, 4);
            else if (tag == "CZ")
                m.CZ = std::max<TDateTime>(0, Robocze::TekstXMLNaDataCzas(value));
            else if (tag == "TR")
                m.TR = value.left(160);
        }
        if (m.IDP > 0 && m.CZ > 0 && m.ID > 0 && !m.TR.isEmpty())
            out.Komunikaty.push_back(std::move(m));
    }
}

void OdswiezanieBiezacych::Przekaz(const TOdpowiedzZdarzen &odpowiedz, TStanyPojazdow &stany)
{
    for (const TOdpowiedzZdarzen::TStan &s : odpowiedz.Stany)
        stany.PrzyjmijStan(s.Stan, s.P7);
    for (const TRekKomunikatTerminala &m : odpowiedz.Komunikaty)
        stany.PrzyjmijKomunikat(m);
}

// --- the module ------------------------------------------------------------------------------

TOKontaktXML::TOKontaktXML(TODostepXML &dostep, QObject *parent)
    : QObject(parent)
    , m_dx(dostep)
{
    setObjectName(QStringLiteral("TWatekKontaktXML"));
    OKontaktXML = this;
    Teraz = [] { return velmo::now(); };
    PlikKierowcow = velmo::executableFolder() + QStringLiteral("dbg12_kier.txt");
}

TOKontaktXML::~TOKontaktXML()
{
    ZatrzymajWatek();
    zwolnijPolaczenie();
    if (m_oknoZadan)
        velmo::ui().progressHide();
    if (OKontaktXML == this)
        OKontaktXML = nullptr;
}

void TOKontaktXML::OdpytajWkrotce()
{
    LicznikOdpytania = m_dx.OkresOdswiezania.load() - 2;
}

std::size_t TOKontaktXML::DlugoscKolejki()
{
    velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWywolujacegoMs);
    return m_kolejka.size();
}

bool TOKontaktXML::ZlecWatkowiKontaktu(std::int32_t rodzaj, std::int32_t parametr)
{
    {
        velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWywolujacegoMs);
        if (!lock)
            return false;
        for (const TRekZadanieKontaktu &z : m_kolejka)
            if (z.Rodzaj == rodzaj && z.Parametr == parametr)
                return false;
        m_kolejka.push_back(TRekZadanieKontaktu{rodzaj, 0, parametr});
    }
    if (rodzaj == TRekZadanieKontaktu::kDefinicje) {
        if (LiczbaZadanPojazdow == 0 && !m_oknoZadan) {
            m_krokiOkna = 1;
            m_oknoZadan = true;
            velmo::ui().progressShow(kNapisZadan, m_krokiOkna);
        }
        ++LiczbaZadanPojazdow;
        ++m_krokiOkna;
        velmo::ui().progressShow(kNapisZadan, m_krokiOkna);
    }
    return true;
}

void TOKontaktXML::krokOknaZadan()
{
    --LiczbaZadanPojazdow;
    if (m_oknoZadan) {
        velmo::ui().progressShow(kNapisZadan + u'(' + QString::number(LiczbaZadanPojazdow) + u')',
                                 m_krokiOkna);
        velmo::ui().progressStep(1);
    }
    if (LiczbaZadanPojazdow < 1) {
        if (m_oknoZadan)
            velmo::ui().progressHide();
        m_oknoZadan = false;
        LiczbaZadanPojazdow = 0;
    }
}

const TRekSumaTacho *TOKontaktXML::StanKierowcy(std::int32_t ident) const
{
    const auto it = m_indeksKierowcow.find(ident);
    return it == m_indeksKierowcow.end() ? nullptr : &StanyKierowcow[it->second];
}

bool TOKontaktXML::KierowcyWPojezdzie(std::int32_t sn, const TRekSumaTacho *&pierwszy,
                                      const TRekSumaTacho *&drugi) const
{
    pierwszy = drugi = nullptr;
    for (const TRekSumaTacho &k : StanyKierowcow) {
        if (k.SN() != sn || k.Stan() == 0)
            continue;
        (pierwszy ? drugi : pierwszy) = &k;
        if (drugi)
            break;
    }
    return pierwszy != nullptr;
}

// --- the thread ------------------------------------------------------------------------------

void TOKontaktXML::UruchomWatek()
{
    if (WatekDziala())
        return;
    ZatrzymajWatek();
    Koniec = false;
    LicznikOdpytania = 1000;
    LicznikKierowcow = 1000;
    LicznikListy = 0;
    m_thread.reset(QThread::create([this] {
        auto pause = [this] {
            for (int slept = 0; slept < OkresKrokuMs && !Koniec; slept += 10)
                QThread::msleep(static_cast<unsigned long>(std::min(10, OkresKrokuMs - slept)));
        };
        pause();
        while (!Koniec) {
            pause();
            if (Koniec)
                break;
            Krok();
        }
        // the connection was made in this thread and goes with it
        zwolnijPolaczenie();
    }));
    m_thread->setObjectName(QStringLiteral("TWatekKontaktXML"));
    m_thread->start();
}

void TOKontaktXML::ZatrzymajWatek()
{
    Koniec = true;
    if (m_thread) {
        velmo::joinPumping(*m_thread);
        m_thread.reset();
    }
}

bool TOKontaktXML::WatekDziala() const
{
    return m_thread && !Koniec && !m_thread->isFinished();
}

velmo::HttpConnection *TOKontaktXML::polaczenie()
{
    if (m_httpw && m_httpw->thread() != QThread::currentThread())
        zwolnijPolaczenie();
    if (!m_httpw) {
        m_httpw = std::make_unique<velmo::HttpConnection>();
        m_dx.ZarejestrujPolaczenie(TPolaczenie::HTTPw, m_httpw.get());
    }
    return m_httpw.get();
}

void TOKontaktXML::zwolnijPolaczenie()
{
    if (!m_httpw)
        return;
    if (m_dx.Polaczenie(TPolaczenie::HTTPw) == m_httpw.get())
        m_dx.ZarejestrujPolaczenie(TPolaczenie::HTTPw, nullptr);
    m_httpw.reset();
}

TStanyPojazdow *TOKontaktXML::stany() const
{
    if (Stany)
        return Stany;
    return OTransmisjaDev ? &OTransmisjaDev->Stany : nullptr;
}

void TOKontaktXML::Krok()
{
    wykonajZadania();
    if (!OdpytywanieWlaczone || Koniec)
        return;
    ++LicznikKierowcow;
    ++LicznikOdpytania;
    ++LicznikListy;
    if (LicznikListy > kOkresListy) {
        if (!m_dx.PobieranieTrwa.load()) {
            LicznikListy = 0;
            sprawdzListe();
        }
        return;
    }
    if (!glowny::PytajOZdarzenia.load())
        return;
    if (LicznikOdpytania > m_dx.OkresOdswiezania.load()) {
        LicznikOdpytania = 0;
        aktualneZdarzenia();
    } else if (LicznikKierowcow > kOkresKierowcow) {
        LicznikKierowcow = 0;
        odswiezKierowcow();
    }
}

int TOKontaktXML::zadanie(QByteArrayView polecenie, const std::function<void(TRozkazXML &)> &linie,
                          QByteArray &odpowiedz, bool ponownieLoguj)
{
    bool expected = false;
    if (!m_dx.PobieranieTrwa.compare_exchange_strong(expected, true))
        return StatusXML::NieRozpoczete; // the vehicle list or another request runs
    struct Release
    {
        std::atomic<bool> &flag;
        ~Release() { flag = false; }
    } release{m_dx.PobieranieTrwa};
    polaczenie();
    const TODostepXML::TSposobWyslania how{TPolaczenie::HTTPw, false, StatusXML::NieWyslaneWatku,
                                           StatusXML::NieWyslaneWatku};
    auto send = [&] {
        TRozkazXML q = m_dx.NowyRozkaz(polecenie);
        if (linie)
            linie(q);
        return m_dx.WyslijRozkaz(q, &odpowiedz, how);
    };
    int s = send();
    if (s == StatusXML::SesjaNieznana && ponownieLoguj && !Koniec) {
        // the login belongs to the GUI thread (its connection and the global state)
        velmo::runOnThreadOf(this, [this] { m_dx.ZalogujPoUtracieSesji(); });
        s = send();
    }
    OstatniStatus = s;
    return s;
}

void TOKontaktXML::wykonajZadania()
{
    while (!Koniec) {
        std::optional<TRekZadanieKontaktu> z;
        {
            velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWatkuMs);
            if (!lock || m_kolejka.empty())
                return;
            z = m_kolejka.front();
            m_kolejka.pop_front();
        }
        if (wykonaj(*z))
            continue;
        ++z->Proby;
        if (z->Proby < kMaksProb) {
            velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWatkuMs);
            if (lock)
                m_kolejka.push_back(*z);
        }
        QThread::msleep(static_cast<unsigned long>(PauzaPoBledzieMs));
        // a failed job waits for the next second: the same second would only fail it again
        return;
    }
}

bool TOKontaktXML::wykonaj(TRekZadanieKontaktu &z)
{
    switch (z.Rodzaj) {
    case TRekZadanieKontaktu::kIkona:
        return ikona(z.Parametr);
    case TRekZadanieKontaktu::kDefinicje: {
        const bool ok = definicje(z.Parametr);
        velmo::runOnThreadOf(this, [this] { krokOknaZadan(); });
        return ok;
    }
    default:
        return true;
    }
}

bool TOKontaktXML::ikona(std::int32_t numer)
{
    QByteArray answer;
    const int s = zadanie("Bitmap", [numer](TRozkazXML &q) { q.dodaj("NUMER", numer); }, answer);
    if (s == StatusXML::NieRozpoczete || s == StatusXML::NieWyslaneWatku)
        return false;
    if (s == StatusXML::OK) {
        QImage image;
        if (image.loadFromData(answer, "BMP")) {
            image = image.convertToFormat(QImage::Format_RGB888);
            velmo::runOnThreadOf(this, [&] { Q_EMIT ikonaPobrana(numer, image); });
        }
    }
    return true;
}

bool TOKontaktXML::definicje(std::int32_t sn)
{
    const QString number = QString::number(sn);
    const bool recent = OstatnieDefinicje.contains(number);
    if (OstatnieDefinicje.size() > kOstatnieDefinicje - 1)
        OstatnieDefinicje.removeFirst();
    OstatnieDefinicje.append(number);
    if (recent)
        return true;
    QByteArray answer;
    const int s = zadanie("PodajDefinicjeSygnalow",
                          [sn](TRozkazXML &q) { q.dodaj("SNPOJAZD", sn); }, answer);
    if (s == StatusXML::NieRozpoczete || s == StatusXML::NieWyslaneWatku)
        return false;
    if (s == StatusXML::OK) {
        try {
            TOBXML_SygnalyPoj table;
            table.Wczytaj();
            table.ZastapZOdpowiedzi(sn, answer, true);
            if (table.Zapisz()) {
                velmo::runOnThreadOf(this, [this, sn] {
                    if (glowny::TabelaSygnalowPoj)
                        glowny::TabelaSygnalowPoj->DoPrzeladowania = true;
                    Q_EMIT definicjePobrane(sn);
                });
            }
        } catch (...) {
        }
    }
    return true;
}

void TOKontaktXML::aktualneZdarzenia()
{
    QByteArray answer;
    const int s = zadanie("PrzeslijAktualneZdarzenia", &OdswiezanieBiezacych::DodajOpcje, answer);
    if (s != StatusXML::OK || Koniec)
        return;
    ++LiczbaOdpytan;
    const TDateTime t = Teraz();
    CzasOstatnichZdarzen = t;
    TOdpowiedzZdarzen decoded;
    OdswiezanieBiezacych::CzytajOdpowiedz(answer, t, t, decoded);
    // one hand-over for the whole answer, in the answer's order: states, messages, the end
    velmo::runOnThreadOf(this, [&] {
        if (TStanyPojazdow *store = stany()) {
            OdswiezanieBiezacych::Przekaz(decoded, *store);
            if (!Stany && OTransmisjaDev)
                OTransmisjaDev->OglosZmiany();
        }
        Q_EMIT zdarzeniaPrzyjete();
    });
}

void TOKontaktXML::odswiezKierowcow()
{
    DaneKierowcow.clear();
    try {
        if (PobierzSumyTacho) {
            PobierzSumyTacho(DaneKierowcow);
        } else {
            TOXMLDataRAW raw;
            raw.BezNadzoru = true;
            raw.PobierzSumyTacho(DaneKierowcow);
        }
    } catch (...) {
        DaneKierowcow.clear();
    }
    ++LiczbaOdswiezenKierowcow;
    velmo::runOnThreadOf(this, [this] { zastosujKierowcow(); });
}

void TOKontaktXML::zastosujKierowcow()
{
    const TDateTime t = Teraz();
    try {
        QByteArray text = "ident;nazwa;lastStan;lastSN;TJazda;TPraca;PrzerwaCiagla;";
        auto minutes = [](double span) { return QByteArray::number(Robocze::RoznicaMinut(span)); };
        for (TRekSumaTacho r : DaneKierowcow) {
            text += "\r\n" + QByteArray::number(r.Identyfikator()) + ';' + r.Nazwa() + ';'
                    + QByteArray::number(r.Stan()) + ';' + QByteArray::number(r.SN()) + ';'
                    + minutes(r.Okres(3)) + ';' + minutes(r.Okres(2)) + ';' + minutes(r.Okres(4))
                    + ';';
            if (r.Stan() == 0) {
                const double rest = t - r.CzasStanu();
                r.zapisz(136, r.Okres(0) + rest);
                r.zapisz(168, r.Okres(4) + rest);
                if (Robocze::RoznicaMinut(r.Okres(4)) > 540) {
                    r.zapisz(144, 0.0);
                    r.zapisz(152, 0.0);
                    r.zapisz(160, 0.0);
                }
            }
            const auto it = std::find_if(StanyKierowcow.begin(), StanyKierowcow.end(),
                                         [&](const TRekSumaTacho &k) {
                                             return k.Identyfikator() == r.Identyfikator()
                                                    && k.Nazwa() == r.Nazwa();
                                         });
            if (it != StanyKierowcow.end())
                *it = r;
            else
                StanyKierowcow.push_back(r);
        }
        QSaveFile f(PlikKierowcow);
        if (f.open(QIODevice::WriteOnly))
            (void)(f.write(text) == text.size() && f.commit());
        m_indeksKierowcow.clear();
        for (std::size_t i = 0; i < StanyKierowcow.size(); ++i)
            m_indeksKierowcow.try_emplace(StanyKierowcow[i].Identyfikator(), i);
    } catch (...) {
        StanyKierowcow.clear();
        m_indeksKierowcow.clear();
    }
    CzasStanowKierowcow = velmo::tickMs();
}

void TOKontaktXML::sprawdzListe()
{
    QByteArray answer;
    const int s = zadanie("PobierzFastDostepnePojazdy", {}, answer, false);
    ++LiczbaSprawdzenListy;
    if (s != StatusXML::OK)
        return;
    QSet<std::int32_t> seen;
    QByteArray tag, value;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        if (!ObslXML::RozbierzLinie(line, tag, value) || tag != "PJ")
            continue;
        const qsizetype semi = value.indexOf(';');
        if (semi < 0)
            continue;
        const std::int32_t sn = intOr(QByteArrayView(value).first(semi), 0);
        const std::int32_t id = intOr(QByteArrayView(value).sliced(semi + 1), 0);
        if (sn != 0 && id != 0)
            seen.insert(sn);
    }
    const QList<std::int32_t> known = m_dx.NumeryPojazdow();
    const QSet<std::int32_t> knownSet(known.begin(), known.end());
    if (seen != knownSet)
        velmo::runOnThreadOf(this, [this] { Q_EMIT listaPojazdowInna(); });
}
