#pragma once

#include "agriculture/BXML_CenaPaliwaRolnicze.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One row of the fuel price editor: a copy of a table record's key, day and price.
struct TRekCenyPaliwa
{
    std::int32_t XID = 0;
    QString Nazwa;
    TDateTime DataZakupu = 0;
    double Cena = 0;
};

// What the fuel price editor ("Rolnicza baza cena paliwa") reads, writes and sends, apart from
// its controls: its own table, the rows copied from it, an entry stored, added or deleted, and
// the exchange with the server with the messages by status.
class TRoln_BazaCenPaliwaLogika
{
public:
    // `folderTabel` is the table folder (empty: the global state's); `folderLogu` takes "Excn.log".
    TRoln_BazaCenPaliwaLogika(const QString &folderTabel, const QString &folderLogu);
    ~TRoln_BazaCenPaliwaLogika();

    TOQarn_BXML_CenaPaliwaRolnicze &Tabela() { return *m_tabela; }
    const QString &FolderLogu() const { return m_folderLogu; }
    const std::vector<TRekCenyPaliwa> &Lista() const { return m_lista; }

    // The price typed with "." as separator; 0 when unreadable.
    static double CenaZTekstu(const QString &tekst);
    // The shortest decimal text of a price, with ".".
    static QString TekstCeny(double cena);

    // The table loaded from its file and the rows refilled.
    void Wczytaj();
    // The rows refilled from the table, in table order (errors go to the log).
    void OdswiezWiersze();

    // The record of that name (ignoring case) takes the day and the price, stamped now; the
    // table is sorted and saved and the row updated. False, with "Dane nie zostały zapisane",
    // when no record has the name any more or the file could not be written.
    bool ZapiszWpis(const QString &nazwa, TDateTime dataZakupu, const QString &cena);
    // A new entry (SN 1, created now, the next local id, named by its creation stamp) appended
    // to the table and the rows; its id. The table is not saved: storing the entry saves it.
    std::int32_t Dodaj(TDateTime dataZakupu, const QString &cena);
    // Deletes the entries of those ids. The first entry that is on the server asks whether to
    // delete on the server too; a server deletion that fails shows "Błąd: " and the status and
    // stops the deletion there. What was removed until then is saved and the rows are refilled
    // in every case, so that file, memory and rows agree. True when anything was removed.
    bool Usun(const std::vector<std::int32_t> &ids);

    // "Eksportuj na serwer": "Lista jest pusta" for an empty table, else after a confirmation the
    // changed records sent and the status's message shown (none for 1). The status, or -1 when
    // nothing was asked of the server.
    int Eksportuj();
    // "Importuj z serwera": after a confirmation the server's changes taken; on 200 the table
    // reloaded and the rows refilled. The status's message is shown. The status, or -1 when not
    // confirmed.
    int Importuj();
    // Called after an import refilled the rows, before its message shows.
    std::function<void()> PoOdswiezeniuListy;

private:
    std::unique_ptr<TOQarn_BXML_CenaPaliwaRolnicze> m_tabela;
    QString m_folderLogu;
    std::vector<TRekCenyPaliwa> m_lista;
};
