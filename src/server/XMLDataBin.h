#pragma once

#include "core/DateTime.h"
#include "server/NadzorTransmisji.h"
#include "server/XMLDataRAW.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo {
class HttpConnection;
}
class TRozkazXML;

// Result codes of the binary and file transfers (the status numbers of a server call are not
// these: a transfer answers 0 for done).
namespace WynikBin {
inline constexpr int OK = 0;
inline constexpr int BladZlib = 1;       // a record answer that is not a zlib stream
inline constexpr int Status = 2;         // a status other than 200
inline constexpr int BladZapisu = 253;   // an error while decoding or saving the answer
inline constexpr int Przerwane = 254;    // the watchdog dropped the request
inline constexpr int Wyjatek = 255;      // no connection, send or read failure
inline constexpr int BrakWartosci = 310; // the answer lacks the expected value
} // namespace WynikBin

// A 304-byte record of the older event archive (PrzeslijArchBinZdarz) and a 204-byte reading of
// a driver logger (PrzeslijOstatniePomiaryLogKier), carried as they came: their users read them.
using TRekZdarzenieArch = TBlokRAW<304>;
using TRekPomiarLogKier = TBlokRAW<204>;

// One file of a multi-file answer of the remote store.
struct TPlikPaczki
{
    QByteArray nazwa; // cp1250, a plain name (checked)
    QByteArray dane;
};

// One file of a multi-file pack as a view into the pack's bytes (valid while they are).
struct TWpisPaczki
{
    QByteArrayView nazwa;
    QByteArrayView dane;
};

// How a caller follows a recalculation job of the server.
struct TSledzenieZadania
{
    int okresMs = 5000;                        // between two progress requests
    int limitMs = 0;                           // 0: no limit
    const std::atomic<bool> *anuluj = nullptr; // set by the caller (any thread) to stop following
    std::function<void(int postep)> postep;    // each progress value read
};
enum class TKoniecZadania { Zakonczone, Anulowane, PrzekroczonyCzas };

// The module of the commands that move files and binary packs, the remote file store of the
// account, the server's recalculation jobs and a few commands whose answers are read as text,
// with an HTTP connection of its own. Each user creates an instance in the thread that uses it
// and frees it afterwards; an instance is never shared between threads.
//
// Every post waits in a local event loop, so a transfer on the GUI thread keeps the windows
// responsive; transfers that a window starts there move the shared progress bar (PokazPostep).
// Bytes that come from the server are never trusted as paths: names are confined to their
// folder, and a file written from an answer appears only once the answer is complete.
class TOXMLDataBin : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLimitPrzestoju = 60; // the 61st tick without data drops the request
    static constexpr int kLimitOdczytuMs = 180000;
    static constexpr int kZakonczone = 9999; // the progress of a finished job

    explicit TOXMLDataBin(QObject *parent = nullptr);
    ~TOXMLDataBin() override;

    // --- files and packs ---
    // PrzeslijObszary2: asks for the compressed area file; `plik` gets its name. 0, 310, 255.
    int PobierzObszaryPlik(const QByteArray &indeks, QByteArray &plik);
    // TransPlikCzyJest: the HTTP status (200 = ready; the server answers 210 while it prepares).
    int CzyPlikGotowy(const QByteArray &plik);
    // TransPlikBin: the file into `dane` (replaced; the caller's also on a failure). 200, 2, 255.
    int PobierzPlikBin(const QByteArray &plik, QByteArray &dane);
    // BinTransPlikTemp: a file of the server's store by location (1 documents from terminals,
    // 2 tachograph files, 3 documents sent to terminals; 0 temporary files). 200, 2, 254, 255.
    int PobierzPlik(const QByteArray &plik, int lokalizacja, QByteArray &dane);
    // SendFile: the bytes zlib-compressed into the terminal folder `sciezka`. 0, 2, 254, 255.
    int WyslijPlik(QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik);
    // SynchronizacjaObszarow3: the packed area changes as they are; the answer text. 0, 2, 254,
    // 255.
    int SynchronizujObszary(QByteArrayView paczka, QByteArray &odpowiedz);
    // DefAutoRaport: the periodic-report archive, compressed. The HTTP status (200), 254, 255.
    int WyslijDefAutoRaport(QByteArrayView archiwum, const QByteArray &nazwa);
    // PrzeslijUpdateXML and PrzeslijAdrePak: saved as <program folder><plik>; `plik` must be a
    // plain file name. 0 saved, 253 not saved, 2, 254, 255. The address pack shows an exception.
    int PobierzAktualizacje(const QString &plik);
    int PobierzAdrePak(const QString &plik);
    // TransReklamaRAW: the day's picture saved at the path. 0, 253, 2, 254, 255.
    int PobierzReklame(const QString &sciezka);

    // --- records and text answers ---
    // PrzeslijArchBinZdarz: the list emptied, then one record per 304 bytes of the answer.
    // 0, 1 not zlib, 2, 253, 254, 255.
    int PobierzArchiwumZdarzenBin(std::int32_t sn, bool interpretacjaDanych,
                                  bool interpretacjaStanow, bool pominBledne, TDateTime od,
                                  TDateTime do_, std::vector<TRekZdarzenieArch> &lista);
    // PrzeslijOstatniePomiaryLogKier: appended; unchanged when the answer is not zlib.
    int PobierzOstatniePomiaryLogKier(std::vector<TRekPomiarLogKier> &lista);
    // GetAktywnoscKierowcow, TermometryPojazdy, SQMultiBase: the answer's lines replace the
    // caller's. 0, 2, 254, 255.
    int PobierzAktywnoscKierowcow(const QByteArray &idKierowcy, TDateTime od, TDateTime do_,
                                  QList<QByteArray> &linie);
    int PobierzTermometry(std::int32_t sn, QList<QByteArray> &linie);
    // TermometryPojazdy without SN: one POJ block per vehicle of the login.
    int PobierzTermometryPojazdow(QList<QByteArray> &linie);
    int ZapytanieSQMultiBase(const QList<QByteArray> &zapytania, QList<QByteArray> &odpowiedz);
    // The multi-base query's sender (TOObslMultiBase::UstawWysylacz): SQMultiBase of a transfer
    // object made for each query; the answer lines, none when the command failed. The start-up
    // installs it.
    static void UstawWysylaczMultiBase();
    // A typed value as a quoted literal of a query line (every quote doubled), and a typed number
    // only when it is one (nullopt otherwise).
    static QByteArray LiteralSQL(const QString &tekst);
    static std::optional<QByteArray> LiczbaSQL(const QString &tekst);

    // --- recalculation on the server ---
    // WyznaczEventyDlaWieluPojazdow: the job id, empty on any failure (no watchdog).
    QByteArray ZlecWyznaczenieEventow(const QList<std::int32_t> &pojazdy, bool ibz, bool tryb5,
                                      bool blok, TDateTime od, TDateTime do_, TDateTime trga,
                                      TDateTime trgb);
    // WEDWP_Progress: the job's progress (9999 = finished); 0 on any failure.
    int PostepWyznaczania(const QByteArray &idZadania);
    // The same telling a failed request from an answer of 0: 0 and the progress, or the
    // failure's status (the HTTP status, 2 dropped, 1 an exception, kPostepBezWartosci for an
    // answer without a readable PRGS).
    static constexpr int kPostepBezWartosci = 5;
    int PostepWyznaczania(const QByteArray &idZadania, int &postep);
    // Polls the progress until 9999, the caller's cancel flag or the time limit. Between two polls
    // the GUI thread keeps handling events, so a cancel button works.
    TKoniecZadania SledzZadanie(const QByteArray &idZadania, const TSledzenieZadania &jak);
    // TRUSTEDRAW: the job id, empty on any failure.
    QByteArray ZlecTrustedRaw(const QList<std::int32_t> &pojazdy, int tryb, TDateTime od,
                              TDateTime do_);
    // SCANTRUSTEDRAW: the answer text, empty on any failure.
    QByteArray SkanujTrustedRaw(TDateTime od, TDateTime do_);
    // ZapiszTrustedEvents, PobierzTrustedEvents, ObecnoscSumDziennych, RaportStyliJazdy:
    // 0 on 200, 2 dropped, 1 exception, the HTTP status otherwise.
    int ZapiszTrustedEvents(const QByteArray &sn, TDateTime od, TDateTime do_, int tryb);
    int PobierzZaufaneZdarzenia(TDateTime od, TDateTime do_, QByteArray &odpowiedz);
    int SprawdzSumyDzienne(const QByteArray &sn, bool brak, TDateTime od, TDateTime do_,
                           QByteArray &odpowiedz);
    int ZlecRaportStyliJazdy(const QByteArray &sn, TDateTime od, TDateTime do_);

    // --- the remote file store (TYP: the store's folder, "Zlecenia\260310"; NAZWA: a name) ---
    // 0 on 200, otherwise the HTTP status, 254, 255.
    int SynchroWyslijPlik(const QByteArray &typ, const QByteArray &nazwa, std::int32_t nrGlobalny,
                          QByteArrayView dane, QByteArray &nazwaZapisana);
    int SynchroDodajPlik(const QByteArray &typ, const QByteArray &nazwa, QByteArrayView dane,
                         QByteArray &nazwaZapisana);
    int SynchroListaPlikow(const QByteArray &typ, const QByteArray &maska,
                           QList<QByteArray> &lista);
    int SynchroPobierzPlik(const QByteArray &typ, const QByteArray &nazwa, QByteArray &dane);
    int SynchroPobierzPliki(const QByteArray &typ, const QList<QByteArray> &nazwy,
                            QByteArray &paczka);
    int SynchroUsunPlik(const QByteArray &typ, const QByteArray &nazwa);
    int SynchroZmienNazwe(const QByteArray &typ, const QByteArray &stara, const QByteArray &nowa);

    // A stored file written to `sciezka` only once it arrived whole (through a temporary file
    // beside it); a dropped transfer is tried once more. The result of SynchroPobierzPlik, or 253
    // when the file could not be written.
    int SynchroPobierzPlikDoPliku(const QByteArray &typ, const QByteArray &nazwa,
                                  const QString &sciezka, int proby = 2);
    // Several stored files into a folder: the pack is checked whole first, so a pack with one
    // entry that could reach outside the folder (or a damaged one) writes nothing (253).
    int SynchroPobierzPlikiDoKatalogu(const QByteArray &typ, const QList<QByteArray> &nazwy,
                                      const QString &katalog, QStringList *zapisane = nullptr);

    // The files of a multi-file pack; false (nothing taken) when the pack is damaged or an entry
    // is not a plain name (empty, ".", holding "/", "\", ".." or a control byte) or its size
    // does not fit what is left.
    static bool CzytajPaczkePlikow(QByteArrayView paczka, std::vector<TPlikPaczki> &pliki,
                                   QString *blad = nullptr);
    // The same walk by the same rules, the files left where they are in the pack: for readers
    // that only look at each file's bytes.
    static bool WpisyPaczkiPlikow(QByteArrayView paczka, std::vector<TWpisPaczki> &wpisy,
                                  QString *blad = nullptr);
    // The answer of SynchroPLK_ListFile: one "NZ;FILE" entry per FILE line.
    static QList<QByteArray> CzytajListePlikow(QByteArrayView odpowiedz);

    // --- progress and the watchdog ---
    // The caller's pair (size announced, bytes so far; -1 at the end), or none.
    TPostepTransmisji *PostepTransmisji = nullptr;
    // Without a pair: whether a transfer on the GUI thread moves the shared progress bar.
    bool PokazPostep = true;
    // Ticks since data last moved; -1 when the watchdog dropped the request.
    std::atomic<int> LicznikCzasu{0};
    void Timer1Timer();

    // The length of one watchdog tick (tests run 61 "seconds" in milliseconds) and the read
    // time-out (180 s).
    void UstawTykniecie(int ms) { m_tykniecieMs = ms; }
    void UstawLimitOdczytu(int ms);

    // The bar that transfers on the GUI thread move when the caller set no pair; the program
    // installs its shared progress window. Without one, large transfers report through the
    // user-interface service's step window.
    static void UstawWspolnyPasek(TPasekTransmisji *pasek);

private:
    enum class Przebieg { OK, Status, Przerwane, Wyjatek };
    struct Wymiana
    {
        Przebieg przebieg = Przebieg::Wyjatek;
        int status = 0;
        QByteArray odpowiedz;
        QString blad; // what the HTTP client reported (never a request body)
    };
    // One command: the post, one new login and repeat on 201, the judgement. The watchdog runs
    // when asked for.
    Wymiana wymien(const TRozkazXML &rozkaz, bool watchdog);
    Wymiana wymienTekst(QByteArray tekst, bool watchdog);
    int wynikMagazynu(const Wymiana &w) const;
    int wynikZadania(const Wymiana &w) const;
    int wynikPlikuBin(const Wymiana &w) const;
    int zapiszOdpowiedz(const Wymiana &w, const QString &sciezka);
    // A zlib answer of fixed-size records appended to the list (nothing on any failure).
    template<std::size_t N>
    int rekordyZOdpowiedzi(const Wymiana &w, std::vector<TBlokRAW<N>> &lista) const;
    int pobierzDoProgramu(QByteArrayView rozkaz, const QString &plik, bool komunikat);
    QByteArray zlecZadanie(const TRozkazXML &rozkaz, bool watchdog);
    void uruchomWatchdog();
    void zatrzymajWatchdog();

    std::unique_ptr<velmo::HttpConnection> m_http;
    QTimer m_timer1;
    velmo::TransferProgress m_postep;
    int m_tykniecieMs = 1000;
};

namespace velmo {
// A name from outside (the server, a pack) that may name one file inside its folder: not empty,
// not "." or "..", no "/", "\", ".." or control byte.
bool isPlainFileName(QByteArrayView name);
} // namespace velmo
