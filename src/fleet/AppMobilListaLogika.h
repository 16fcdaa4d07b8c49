#pragma once

#include "core/DateTime.h"
#include "platform/HttpConnection.h"
#include "tables/BXML_AppMobil.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One activity the mobile application reported, as the test page "Dane z serwera" lists it.
struct TRekAtywnSerw
{
    std::int32_t XID = -1;   // the driver's server id
    std::int32_t IDOBS = -1; // the area the report was made in
    TDateTime DATA = 0;
    QString AKTYW;
    double LATNS = 0, LONEW = 0;
};

// What "Mobile - Lista aktywności" reads, writes and sends, apart from its controls: the two
// tables (activities, actions) with their screen lists in table order, adding, renaming and
// deleting entries, the exchange of a whole list with the server with the messages by status,
// and the server's activity reports of the test page. Messages and questions go through
// velmo::ui(); exceptions are written to "Excn.log" in the log folder.
class TAppMobilListaLogika
{
public:
    enum TStrona : int { Aktywnosci = 0, Dzialania = 1 };

    // One row of a screen list: the record's XID and name, and the record (owned by the table;
    // valid until the list is rebuilt).
    struct TWpis
    {
        std::int32_t XID = 0;
        QString Nazwa;
        TRekBXML_AppMobil *Rekord = nullptr;
    };

    // `folderTabel`: the tables' folder (empty: the global state's); `folderLogu` takes "Excn.log".
    TAppMobilListaLogika(const QString &folderTabel, const QString &folderLogu);
    ~TAppMobilListaLogika();

    TOQarn_BXML_Aktywnosc &TabelaAktywnosci() { return *m_aktywnosci; }
    TOQarn_BXML_Dzialania &TabelaDzialan() { return *m_dzialania; }
    int LiczbaRekordow(TStrona s) const;
    const QString &FolderLogu() const { return m_folderLogu; }

    // Both tables loaded from their files and both lists rebuilt.
    void Wczytaj();
    // The screen list rebuilt from its table, in table order; an exception is logged and the list
    // stays as far as it got.
    void WypelnijListe(TStrona s);
    const std::vector<TWpis> &Lista(TStrona s) const { return m_listy[s]; }
    // The record of an XID, nil when none.
    TRekBXML_AppMobil *Rekord(TStrona s, std::int32_t xid) const;

    // "Dodaj" with the text the prompt gave (nullopt: cancelled): an empty text and a name the
    // list holds (a-z case folded) are refused with their messages; otherwise a new record under
    // a new local id, saved, and the list rebuilt. The new record's XID.
    std::optional<std::int32_t> Dodaj(TStrona s, const std::optional<QString> &tekst);
    // The record of the entry renamed (no check for an equal name), stamped, sorted and saved;
    // the entry updated in place. False when the record is gone.
    bool ZmienNazwe(TStrona s, std::int32_t xid, const QString &nazwa);
    // "Usuń" of the entries of the ids in selection order, after the general question: a record
    // with a server id asks once per deletion whether it goes from the server too; a refused
    // server deletion ends it at that row. What was removed is saved and the list rebuilt. True
    // when the question was confirmed.
    bool Usun(TStrona s, const std::vector<std::int32_t> &xidy);
    // The export of the whole list: "Lista jest pusta", else after the question every record
    // sent, the list rebuilt on 200, the message of the status. The status (-1: not sent).
    int Eksportuj(TStrona s);
    // The import: after the question the server's changes taken, the list rebuilt on 200, the
    // message of the status. With `usunWszystkie` the list's records are removed first, so that
    // it afterwards holds exactly the server's; a failed import puts them back. The status (-1:
    // not asked).
    int Importuj(TStrona s, bool usunWszystkie);

    // --- the test page ---
    // The request of the reports: each line after CR LF; XID only when given.
    static QByteArray ZapytanieAktywnosci(const QByteArray &idSesji, const QString &xid,
                                          TDateTime od, TDateTime do_);
    // The reports of the XID text from 2014-07-01 to now, posted through `Post` with one
    // re-login and repeat on 201: 200 with the answer, 212 when the first post failed, 211 on an
    // exception, otherwise the HTTP status.
    int PobierzAktywnosci(const QString &xid, QByteArray &odpowiedz);
    // The AKTK blocks of an answer that have an XID and a date.
    static std::vector<TRekAtywnSerw> RozbierzAktywnosci(QByteArrayView odpowiedz);
    // The memo's text of the reports.
    static QString TekstAktywnosci(const std::vector<TRekAtywnSerw> &aktywnosci);
    static TDateTime PoczatekOkresu(); // 2014-07-01 00:00:00

    // The server services of the test page; by default the window's own HTTP client (read
    // time-out 6000 ms, the protocol's header values), the server access's address, session and
    // re-login.
    std::function<velmo::HttpResult(const QString &url, const QByteArray &body)> Post;
    std::function<QString()> Adres;
    std::function<QByteArray()> IdSesji;
    std::function<int()> ZalogujPonownie;

private:
    template<class F>
    decltype(auto) naTabeli(TStrona s, F &&f);
    template<class F>
    decltype(auto) naTabeli(TStrona s, F &&f) const;
    void loguj(const QString &tekst) const;

    std::unique_ptr<TOQarn_BXML_Aktywnosc> m_aktywnosci;
    std::unique_ptr<TOQarn_BXML_Dzialania> m_dzialania;
    std::vector<TWpis> m_listy[2];
    QString m_folderLogu;
    std::unique_ptr<velmo::HttpConnection> m_http;
};
