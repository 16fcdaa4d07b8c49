#include "server/ObslAutoImport.h"

#include "core/Konfiguracja.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "platform/Exceptions.h"
#include "platform/HttpConnection.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "server/RozkazXML.h"
#include "server/WywolanieGUI.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ObszarySerwera.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TabeleWspolne.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <bit>
#include <map>

TOObslAutoImport *OObslAutoImport = nullptr;

using namespace velmo;

namespace ObslAutoImport {

QString PlikStanow(const QString &katalogBaz)
{
    return katalogBaz + QStringLiteral("LastSynchroXML.bin");
}

QString PlikImportuOpisow(const QString &katalogBaz)
{
    return katalogBaz + QStringLiteral("LastImportOpisWe.txt");
}

TStanySynchronizacji WczytajStany(const QString &path)
{
    TStanySynchronizacji s{};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    const QByteArray bytes = f.read(256);
    if (bytes.size() < 256)
        return s;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (std::size_t k = 0; k < s.size(); ++k) {
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = (u << 8) | p[k * 8 + std::size_t(i)];
        s[k] = std::bit_cast<double>(u);
    }
    return s;
}

bool ZapiszStany(const QString &path, const TStanySynchronizacji &stany)
{
    QByteArray bytes(256, '\0');
    for (std::size_t k = 0; k < stany.size(); ++k) {
        std::uint64_t u = std::bit_cast<std::uint64_t>(stany[k]);
        for (int i = 0; i < 8; ++i, u >>= 8)
            bytes[qsizetype(k * 8 + std::size_t(i))] = char(u & 0xFF);
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    return velmo::zatwierdzPlik(f);
}

} // namespace ObslAutoImport

TOpcjeAutoImportu TOpcjeAutoImportu::z(const TConfig2Cfg &c)
{
    TOpcjeAutoImportu o;
    o.Kierowcy = c.cbAutoImp_Kierowcy;
    o.Komponenty = c.cbAutoImp_Komponenty;
    o.WejsciaWirt = c.cbAutoImp_WejsciaWirt;
    o.Obszary = c.cbAutoImp_Obszary;
    o.FakTank = c.cbAutoImp_FakTank;
    o.Strefy = c.cbAutoImp_Strefy;
    o.Korytarze = c.cbAutoImp_Korytarze;
    o.OpisyPojazdow = c.cbAutoImp_OpisyPojazdow;
    o.KasBrakSrv = c.cbAutoImpKier_KasBrakSrv;
    return o;
}

bool TOpcjeAutoImportu::ktorakolwiek() const
{
    return Kierowcy || Komponenty || WejsciaWirt || Obszary || FakTank || Strefy || Korytarze
           || OpisyPojazdow;
}

namespace {

// The SYGNAL blocks of an answer grouped by the serial number each carries (-1 without one), in
// the order of each number's first block. A vehicle whose blocks are split by another's keeps
// them all.
std::vector<std::pair<std::int32_t, QByteArray>> blokiSygnalowWgPojazdow(const QByteArray &text)
{
    std::vector<std::pair<std::int32_t, QByteArray>> groups;
    std::map<std::int32_t, std::size_t> at;
    QByteArray block;
    std::int32_t sn = -1;
    bool inside = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line == "<SYGNAL>") {
            inside = true;
            sn = -1;
            block = line + "\r\n";
            continue;
        }
        if (!inside)
            continue;
        block += line + "\r\n";
        if (line.startsWith("<SN>") && line.endsWith("</SN>"))
            sn = strToIntDef(QByteArrayView(line).sliced(4, line.size() - 9), -1);
        if (line == "</SYGNAL>") {
            inside = false;
            auto f = at.find(sn);
            if (f == at.end()) {
                at.emplace(sn, groups.size());
                groups.emplace_back(sn, block);
            } else {
                groups[f->second].second += block;
            }
        }
    }
    return groups;
}

} // namespace

// The thread of one run. It works on table instances of its own; whatever the rest of the program
// shares (the status text, the shared tables, the change markers) it touches only through calls
// run on the GUI thread.
class TImportThrd : public QThread
{
public:
    TImportThrd(TOObslAutoImport *owner, const TStanySynchronizacji &server,
                const TOpcjeAutoImportu &options, const QString &folder)
        : m_owner(owner)
        , m_server(server)
        , m_opcje(options)
        , m_folder(folder)
    {}

protected:
    void run() override;

private:
    // Runs `f` on the GUI thread and waits for it (the owner lives there).
    template<class F>
    void naWatkuGlownym(F f)
    {
        QMetaObject::invokeMethod(m_owner, std::move(f), Qt::BlockingQueuedConnection);
    }
    void pokaz(const QString &caption)
    {
        QMetaObject::invokeMethod(
                m_owner, [o = m_owner, caption] { o->ustawTekst(caption); }, Qt::QueuedConnection);
    }
    // Sleeps in short slices, so that the owner's destruction does not wait for a whole pause;
    // false when the run is to stop.
    bool spij(int ms)
    {
        QDeadlineTimer until(ms);
        while (!until.hasExpired()) {
            if (m_owner->m_przerwij.load())
                return false;
            QThread::msleep(std::min<qint64>(20, std::max<qint64>(1, until.remainingTime())));
        }
        return !m_owner->m_przerwij.load();
    }

    bool zapiszStany()
    {
        const bool ok = ObslAutoImport::ZapiszStany(ObslAutoImport::PlikStanow(m_folder), m_local);
        if (!ok)
            TraceAutoImp(QStringLiteral("Blad zapisu LastSynchroXML.bin"));
        return ok;
    }

    // One row of the table order: whether to import it now. A kind whose change is this
    // workstation's own export has its stamp taken and its mark cleared, without an import.
    bool doImportu(std::int32_t kind, bool option, const std::atomic<bool> *editor, bool checkMark);
    // After the import of a kind: the stamp moves on only when the import and save succeeded.
    void poImporcie(std::int32_t kind, bool ok, const QString &log);

    template<class Table, class Load, class Import, class Save>
    bool importujTabele(const QString &log, const QString &caption, bool alwaysLoad, Load load,
                        Import import, Save save, std::function<void()> reload);

    void importujObszary();
    void importujSygnaly();

    TOObslAutoImport *m_owner;
    TStanySynchronizacji m_server;
    TStanySynchronizacji m_local{};
    TOpcjeAutoImportu m_opcje;
    QString m_folder;
};

bool TImportThrd::doImportu(std::int32_t kind, bool option, const std::atomic<bool> *editor,
                            bool checkMark)
{
    if (!option || (editor && editor->load()))
        return false;
    const std::size_t slot = std::size_t(kind - 1);
    if (!(m_server[slot] > m_local[slot]))
        return false;
    if (checkMark && oglowny) {
        std::atomic<TDateTime> &mark = oglowny->ZnacznikiImportu[std::size_t(kind)];
        const TDateTime own = mark.load();
        if (own != 0) {
            mark = 0;
            // A mark holding the export's stamp covers the server's changes up to it; a later
            // stamp means another workstation changed the kind since. A mark without a stamp
            // (1.0) covers one change.
            if (own < 2 || m_server[slot] <= own) {
                TraceAutoImp(QStringLiteral("Pominiety wlasny eksport typu %1").arg(kind));
                m_local[slot] = m_server[slot];
                zapiszStany();
                return false;
            }
        }
    }
    return true;
}

void TImportThrd::poImporcie(std::int32_t kind, bool ok, const QString &log)
{
    if (!ok) {
        TraceAutoImp(log + QStringLiteral(": nieudany, ponowienie w nastepnym przebiegu"));
        return;
    }
    m_local[std::size_t(kind - 1)] = m_server[std::size_t(kind - 1)];
    zapiszStany();
}

template<class Table, class Load, class Import, class Save>
bool TImportThrd::importujTabele(const QString &log, const QString &caption, bool alwaysLoad,
                                 Load load, Import import, Save save, std::function<void()> reload)
{
    TraceAutoImp(log);
    pokaz(caption);
    auto table = std::make_unique<Table>(nullptr, m_folder);
    if (alwaysLoad || !m_opcje.KasBrakSrv) {
        if (!load(*table)) {
            // a table that could not be read must not be overwritten by the server's part only
            TraceAutoImp(log + QStringLiteral(": blad odczytu tabeli"));
            return false;
        }
    } else if (load(*table)) {
        // "start empty" removes what the server no longer has: a record the server never had
        // (no server id yet, e.g. its export failed) stays
        table->UsunJesli([](const auto &r) { return r.XID > 0; });
        table->Sortuj();
    } else {
        table = std::make_unique<Table>(nullptr, m_folder);
    }
    const int status = import(*table);
    if (status != 200) {
        TraceAutoImp(log + QStringLiteral(": status %1").arg(status));
        return false;
    }
    if (!save(*table)) {
        TraceAutoImp(log + QStringLiteral(": blad zapisu"));
        return false;
    }
    table.reset();
    if (reload) {
        naWatkuGlownym([reload] {
            try {
                reload();
            } catch (...) {
                TraceAutoImp(QStringLiteral("Excpt LadBX: ")
                             + describeException(std::current_exception()));
            }
        });
    }
    return true;
}

void TImportThrd::run()
{
    // the owner's stop also ends a request the server holds (the table fetches have no time-out)
    HttpConnection::setThreadStopFlag(&m_owner->m_przerwij);
    try {
        if (!spij(m_owner->OpoznienieStartuMs))
            return;
        m_local = ObslAutoImport::WczytajStany(ObslAutoImport::PlikStanow(m_folder));
        OtwarteEdytory &open = otwarteEdytory();
        const bool all = true;
        auto stop = [this] {
            return m_owner->m_przerwij.load();
        };

        // 1. vehicle notes: no option, no editor check, no export mark
        if (!stop() && doImportu(7, all, nullptr, false)) {
            const bool ok = importujTabele<TOBXML_NotkiPoj>(
                    QStringLiteral("Notatki"), QStringLiteral("Notatki"), true,
                    [](TOBXML_NotkiPoj &t) { return t.Wczytaj(); },
                    [](TOBXML_NotkiPoj &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_NotkiPoj &t) { return t.Zapisz(); },
                    [] {
                        if (!glowny::TabelaNotekPojazdow)
                            return;
                        auto fresh = std::make_shared<TOBXML_NotkiPoj>();
                        fresh->Wczytaj();
                        fresh->UsunDuplikatyPojazdow();
                        glowny::TabelaNotekPojazdow = std::move(fresh);
                    });
            poImporcie(7, ok, QStringLiteral("Notatki"));
        }
        // 2. drivers
        if (!stop() && doImportu(6, m_opcje.Kierowcy, &open.OtwartaEdycjaKierowcow, true)) {
            const bool ok = importujTabele<TOBXML_Kierowcy>(
                    QStringLiteral("Imp kierowcow"), QStringLiteral("Kierowcy"), false,
                    [](TOBXML_Kierowcy &t) { return t.WczytajINapraw(); },
                    [](TOBXML_Kierowcy &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_Kierowcy &t) { return t.ZapiszBezZastepczych(); },
                    [] {
                        if (!glowny::TabelaKierowcow)
                            return;
                        auto fresh = std::make_shared<TOBXML_Kierowcy>();
                        fresh->WczytajINapraw();
                        glowny::TabelaKierowcow = std::move(fresh);
                    });
            poImporcie(6, ok, QStringLiteral("Imp kierowcow"));
        }
        // 3. components
        if (!stop() && doImportu(20, m_opcje.Komponenty, &open.OtwartaEdycjaKomponentow, true)) {
            TOObslAutoImport *owner = m_owner;
            const bool ok = importujTabele<TOBXML_Komponenty>(
                    QStringLiteral("Imp komponentow"), QStringLiteral("Komponenty"), false,
                    [](TOBXML_Komponenty &t) { return t.WczytajZIndeksem(); },
                    [](TOBXML_Komponenty &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_Komponenty &t) { return t.ZapiszZIndeksem(); },
                    [owner] {
                        if (glowny::TabelaKomponentow) {
                            auto fresh = std::make_shared<TOBXML_Komponenty>();
                            fresh->WczytajZIndeksem();
                            glowny::TabelaKomponentow = std::move(fresh);
                        }
                        Q_EMIT owner->komponentyZmienione();
                    });
            poImporcie(20, ok, QStringLiteral("Imp komponentow"));
        }
        // 4. virtual inputs (no editor check)
        if (!stop() && doImportu(17, m_opcje.WejsciaWirt, nullptr, true)) {
            const bool ok = importujTabele<TOBXML_WejsciaWirtualne>(
                    QStringLiteral("Imp WeWirt"), QStringLiteral("Wejścia wirtualne"), false,
                    [](TOBXML_WejsciaWirtualne &t) { return t.WczytajZeSpecjalnymi(); },
                    [](TOBXML_WejsciaWirtualne &t) {
                        return t.PobierzZmianyZSerwera(QString(), 0, 0);
                    },
                    [](TOBXML_WejsciaWirtualne &t) { return t.Zapisz(); },
                    [] {
                        if (oglowny)
                            ++oglowny->ZnacznikWejscWirtualnych;
                    });
            poImporcie(17, ok, QStringLiteral("Imp WeWirt"));
        }
        // 5. fuel invoices: the window around now; "start empty" empties only the window
        if (!stop() && doImportu(1, m_opcje.FakTank, &open.OtwarteFakturyTankowan, true)) {
            const bool startEmpty = m_opcje.KasBrakSrv;
            const TDateTime teraz = velmo::now();
            const bool ok = importujTabele<TOBXML_FakTank>(
                    QStringLiteral("Imp FakTank"), QStringLiteral("Faktury tankowań"), true,
                    [](TOBXML_FakTank &t) { return t.Wczytaj(); },
                    [startEmpty, teraz](TOBXML_FakTank &t) {
                        return t.PobierzOkno(teraz - TOBXML_FakTank::kOknoWstecz,
                                             teraz + TOBXML_FakTank::kOknoNaprzod, startEmpty);
                    },
                    [](TOBXML_FakTank &t) { return t.Zapisz(); }, {});
            poImporcie(1, ok, QStringLiteral("Imp FakTank"));
        }
        // 6. corridors
        if (!stop() && doImportu(12, m_opcje.Korytarze, &open.OtwartaEdycjaKorytarzy, true)) {
            TOObslAutoImport *owner = m_owner;
            const bool ok = importujTabele<TOBXML_Korytarze>(
                    QStringLiteral("Imp korytarze"), QStringLiteral("Korytarze"), false,
                    [](TOBXML_Korytarze &t) { return t.WczytajZProstokatami(); },
                    [](TOBXML_Korytarze &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_Korytarze &t) { return t.UsunPowtorzonePunktyIZapisz(); },
                    [owner] {
                        if (oglowny)
                            ++oglowny->ZnacznikKorytarzy;
                        Q_EMIT owner->korytarzeZmienione();
                    });
            poImporcie(12, ok, QStringLiteral("Imp korytarze"));
        }
        // the signal definitions, once a day, whatever the stamps and the vehicle editor say
        if (!stop() && m_opcje.OpisyPojazdow)
            importujSygnaly();
        // 7. vehicle descriptions
        if (!stop() && doImportu(14, m_opcje.OpisyPojazdow, &open.OtwartaEdycjaPojazdu, true)) {
            TOObslAutoImport *owner = m_owner;
            const bool ok = importujTabele<TOBXML_OpisyPoj>(
                    QStringLiteral("Imp pojazdy"), QStringLiteral("Pojazdy"), false,
                    [](TOBXML_OpisyPoj &t) { return t.WczytajNajnowsze(); },
                    [](TOBXML_OpisyPoj &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_OpisyPoj &t) { return t.UsunStarszeIZapisz(); },
                    [owner] {
                        if (glowny::TabelaOpisowPojazdow) {
                            auto fresh = std::make_shared<TOBXML_OpisyPoj>();
                            fresh->WczytajNajnowsze();
                            glowny::TabelaOpisowPojazdow = std::move(fresh);
                        }
                        Q_EMIT owner->opisyPojazdowZmienione();
                    });
            poImporcie(14, ok, QStringLiteral("Imp pojazdy"));
        }
        // 8. stay zones and alarms
        if (!stop() && doImportu(2, m_opcje.Strefy, &open.OtwartaEdycjaStref, true)) {
            const bool ok = importujTabele<TOBXML_StrefyPobytu>(
                    QStringLiteral("Imp strefy"), QStringLiteral("Strefy / alarmy"), false,
                    [](TOBXML_StrefyPobytu &t) { return t.WczytajAktualne(); },
                    [](TOBXML_StrefyPobytu &t) { return t.PobierzZmianyZSerwera(QString(), 0, 0); },
                    [](TOBXML_StrefyPobytu &t) { return t.Zapisz(); }, {});
            poImporcie(2, ok, QStringLiteral("Imp strefy"));
        }
        // 9. areas, through the prepared file
        if (!stop() && doImportu(3, m_opcje.Obszary, &open.OtwartaEdycjaObszarow, true))
            importujObszary();
    } catch (...) {
        TraceAutoImp(QStringLiteral("Except thrd: ") + describeException(std::current_exception()));
    }
}

void TImportThrd::importujObszary()
{
    TraceAutoImp(QStringLiteral("Imp obszary"));
    pokaz(QStringLiteral("Obszary"));
    bool merged = false;
    {
        TOXMLDataBin bin;
        QByteArray name;
        const int prepared = bin.PobierzObszaryPlik(QByteArray(), name);
        if (prepared != WynikBin::OK) {
            TraceAutoImp(QStringLiteral("Imp obszary: brak pliku (%1)").arg(prepared));
        } else {
            bool ready = false;
            for (int i = 0; i < m_owner->LiczbaSprawdzen && !ready; ++i) {
                if (!spij(m_owner->OdstepSprawdzaniaMs))
                    return;
                ready = bin.CzyPlikGotowy(name) == 200;
            }
            if (!ready) {
                TraceAutoImp(QStringLiteral("Imp obszary: plik niegotowy"));
            } else {
                QByteArray packed, text;
                const int fetched = bin.PobierzPlikBin(name, packed);
                if (fetched != 200) {
                    TraceAutoImp(QStringLiteral("Imp obszary: status %1").arg(fetched));
                } else if (!NWPomocniczeSrv::Rozpakuj(packed, text)) {
                    TraceAutoImp(QStringLiteral("Imp obszary: uszkodzony plik"));
                } else {
                    auto areas = std::make_unique<TOBXML_Obszary>(nullptr, m_folder);
                    bool loaded = areas->Wczytaj();
                    if (m_opcje.KasBrakSrv) {
                        // starting empty keeps the areas the server never had (no server id)
                        if (loaded) {
                            areas->UsunJesli([](const TRekObszary &r) { return r.IDSRV > 0; });
                            areas->Sortuj();
                        } else {
                            areas = std::make_unique<TOBXML_Obszary>(nullptr, m_folder);
                            loaded = true;
                        }
                    }
                    if (!loaded)
                        TraceAutoImp(QStringLiteral("Imp obszary: blad odczytu tabeli"));
                    else if (!ObszarySerwera::ImportujPlikSerwera(*areas, text))
                        TraceAutoImp(QStringLiteral("Imp obszary: blad zapisu"));
                    else
                        merged = true;
                }
            }
        }
    }
    // the shared table is read again whether or not a file was merged
    naWatkuGlownym([] {
        try {
            if (!glowny::TabelaObszarow)
                return;
            auto fresh = std::make_shared<TOBXML_Obszary>();
            fresh->WczytajZProstokatami();
            glowny::TabelaObszarow = std::move(fresh);
        } catch (...) {
            TraceAutoImp(QStringLiteral("Excpt LadBX: ")
                         + describeException(std::current_exception()));
        }
    });
    poImporcie(3, merged, QStringLiteral("Imp obszary"));
}

void TImportThrd::importujSygnaly()
{
    try {
        const QString path = ObslAutoImport::PlikImportuOpisow(m_folder);
        const QByteArray today = Robocze::DataTekstRRMMDD(velmo::now());
        {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.readLine().trimmed() == today)
                return;
        }
        {
            QSaveFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(today + "\r\n") < 0 || !velmo::zatwierdzPlik(f))
                TraceAutoImp(QStringLiteral("Blad zapisu LastImportOpisWe.txt"));
        }
        TraceAutoImp(QStringLiteral("Imp sygnaly"));
        if (!ODostepXML)
            return;
        TOBXML_SygnalyPoj signals_(nullptr, m_folder);
        signals_.Wczytaj();
        HttpConnection http;
        http.setTransferTimeout(TOXMLDataBin::kLimitOdczytuMs);
        auto ask = [&] {
            const TRozkazXML q("PodajDefinicjeSygnalow2", ODostepXML->IdSesji());
            return http.post(ODostepXML->AdresXML(), q.tekst());
        };
        HttpResult r = ask();
        if (r.sent && r.status == 201) {
            ODostepXML->ZalogujPonownie();
            r = ask();
        }
        QByteArray text;
        if (!r.sent || r.status != 200 || !NWPomocniczeSrv::Rozpakuj(r.body, text)) {
            TraceAutoImp(QStringLiteral("Imp sygnaly: status %1").arg(r.status));
            return;
        }
        std::vector<std::pair<std::int32_t, QByteArray>> vehicles = blokiSygnalowWgPojazdow(text);
        std::erase_if(vehicles, [](const auto &v) { return v.first <= 0; });
        signals_.ZastapZOdpowiedzi(vehicles, false);
        if (!signals_.Zapisz())
            TraceAutoImp(QStringLiteral("Imp sygnaly: blad zapisu"));
        TOObslAutoImport *owner = m_owner;
        naWatkuGlownym([owner] {
            TOBXML_SygnalyPoj::ZglosZmiane();
            Q_EMIT owner->sygnalyZmienione();
        });
    } catch (...) {
        // the daily refresh is a convenience: a failure waits for tomorrow's
    }
}

TOObslAutoImport::TOObslAutoImport(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOObslAutoImport"));
    if (!OObslAutoImport)
        OObslAutoImport = this;
}

TOObslAutoImport::~TOObslAutoImport()
{
    m_przerwij = true;
    // the thread may be waiting for a call on this (the GUI) thread or for a re-login of the
    // server access: serve those calls only (this can run during the program's ending, where no
    // other event may be dispatched)
    if (m_watek)
        velmo::joinPumping(*m_watek, this);
    delete m_watek;
    if (OObslAutoImport == this)
        OObslAutoImport = nullptr;
}

void TOObslAutoImport::ustawTekst(const QString &tekst)
{
    if (m_tekst == tekst)
        return;
    m_tekst = tekst;
    Q_EMIT tekstImportuZmieniony(tekst);
}

void TOObslAutoImport::UruchomImport()
{
    if (!oglowny)
        return;
    m_ostatniStart = velmo::now();
    const TOpcjeAutoImportu options = TOpcjeAutoImportu::z(oglowny->Config2Cfg);
    if (!options.ktorakolwiek())
        return;
    // a run never overlaps another: both would write the same files
    if (m_trwa.exchange(true)) {
        TraceAutoImp(QStringLiteral("Import trwa, pominiety"));
        return;
    }
    ustawTekst(QStringLiteral("Import baz..."));
    TraceAutoImp(QStringLiteral("Start importu"));
    TStanySynchronizacji server{};
    int result = 3;
    try {
        TOXMLDataRAW raw;
        result = raw.PobierzStanySynchronizacji(server);
    } catch (...) {
        result = 3;
    }
    if (result != 0) {
        TraceAutoImp(QStringLiteral("Blad pobierania LastSyn: %1").arg(result));
        ustawTekst(QString());
        m_trwa = false;
        return;
    }
    delete m_watek;
    m_przerwij = false;
    auto *thread = new TImportThrd(this, server, options, oglowny->KatalogBaz);
    m_watek = thread;
    connect(thread, &QThread::finished, this, [this] {
        ustawTekst(QString());
        TraceAutoImp(QStringLiteral("Koniec importu"));
        m_trwa = false;
        Q_EMIT importZakonczony();
    });
    thread->start(QThread::IdlePriority);
}

bool TOObslAutoImport::UruchomJesliPora(TDateTime teraz)
{
    if (!oglowny || oglowny->TrybAutoRaporty || oglowny->TrybDDD)
        return false;
    if (m_ostatniStart != 0 && Robocze::RoznicaMinut(teraz - m_ostatniStart) <= kOdstepMinut)
        return false;
    UruchomImport();
    return true;
}

bool TOObslAutoImport::CzekajNaKoniec(int ms)
{
    QDeadlineTimer until(ms);
    while (m_trwa.load()) {
        if (until.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
