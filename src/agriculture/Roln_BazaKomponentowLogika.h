#pragma once

#include "agriculture/BXML_KompRolnicze.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOBXML_Komponenty;
class TOBXML_WejsciaWirtualne;
class TOWarstwaBaz;

// What the implements editor ("Baza rolniczych komponentów") reads, writes and sends, apart from
// its controls: its own implements table, rebuilt from the caller's virtual inputs and the
// components whenever it is loaded, the implements of the chosen vehicle, the width saved into a
// row, and the exchange of the table with the server with the messages by status.
class TRoln_BazaKomponentowLogika
{
public:
    // One implement of the chosen vehicle as the grid lists it: the row's identifier, its width as
    // text, its name and the table row it stands for (owned by the table; valid until the table
    // is loaded or rebuilt again, after which the list is refilled).
    struct TRekKomponenty
    {
        std::int32_t XID = 0;
        QString Szerokosc;
        QString Nazwa;
        TRekKompRolniczy *Wiersz = nullptr;
    };

    // `folderTabel` is the table folder (empty: the global state's); `folderLogu` takes "Excn.log".
    TRoln_BazaKomponentowLogika(const QString &folderTabel, const QString &folderLogu);
    ~TRoln_BazaKomponentowLogika();

    // The caller's virtual inputs (not owned; none: no virtual-input implements).
    void UstawWejsciaWirtualne(const TOBXML_WejsciaWirtualne *wejscia) { m_wejscia = wejscia; }
    // The components and the vehicle base of the rebuild; by default the shared components table
    // and the program's vehicle base.
    std::function<std::shared_ptr<const TOBXML_Komponenty>()> Komponenty;
    std::function<const TOWarstwaBaz *()> Baza;
    // The serial number and the name of a vehicle id (the name caches by default).
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    // Called after an import refilled the list, before its message shows: the window shows the
    // new rows first.
    std::function<void()> PoOdswiezeniuListy;

    TOQarn_BXML_KompRolnicze &Tabela() { return *m_tabela; }
    const QString &FolderLogu() const { return m_folderLogu; }

    // The table loaded from its file and rebuilt from the virtual inputs and the components.
    void WczytajIOdbuduj();
    // The first showing: no vehicle chosen, the table loaded and rebuilt, the list empty.
    void Pokaz();
    // A vehicle chosen by its id: its serial number taken, the table loaded and rebuilt, its
    // implements listed. Ids of 0 or less change nothing (false).
    bool WybierzPojazd(std::int32_t id);
    std::int32_t IdPojazdu() const { return m_idPojazdu; }
    std::int32_t SN() const { return m_sn; }
    bool PojazdWybrany() const { return m_sn != -1; }
    const QString &NazwaWybranegoPojazdu() const { return m_nazwaPojazdu; }

    // The list refilled with the table rows of the serial number, in table order.
    void PokazPrzyrzady(std::int32_t sn);
    const std::vector<TRekKomponenty> &Lista() const { return m_lista; }

    // The width of the implement of that name of the chosen vehicle set from the text (0 when it
    // is not a number), stamped now, the table sorted and saved, the list entry updated. False,
    // with "Dane nie zostały zapisane" shown, when the vehicle has no such implement any more or
    // the table could not be written; on success `nowyTekst` holds the width text saved.
    bool ZapiszSzerokosc(const QString &nazwa, const QString &tekst, QString &nowyTekst);
    // The width text of the implement of that name of the chosen vehicle; empty when none.
    std::optional<QString> SzerokoscPrzyrzadu(const QString &nazwa) const;

    // "Eksportuj na serwer": "Lista jest pusta" for an empty table, else after a confirmation the
    // table's changed rows sent, and the status's message shown (none for 1). The status, or -1
    // when nothing was asked of the server.
    int Eksportuj();
    // "Importuj z serwera": after a confirmation the server's changes taken; on 200 the table
    // reloaded and rebuilt and the chosen vehicle's list refilled. The status's message is shown.
    // The status, or -1 when not confirmed.
    int Importuj();

private:
    void rebuild();

    std::unique_ptr<TOQarn_BXML_KompRolnicze> m_tabela;
    std::unique_ptr<TOBXML_WejsciaWirtualne> m_pusteWejscia;
    const TOBXML_WejsciaWirtualne *m_wejscia = nullptr;
    QString m_folderLogu;
    std::int32_t m_idPojazdu = 0;
    std::int32_t m_sn = -1;
    QString m_nazwaPojazdu;
    std::vector<TRekKomponenty> m_lista;
};
