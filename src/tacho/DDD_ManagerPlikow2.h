#pragma once
// The downloaded tachograph file manager: the server's tachograph files of one kind (vehicle
// units or driver cards), which of them this workstation saved already, and saving the chosen
// ones into a folder. The window (tacho/ui/DDD_ManagerPlikow2.h) only shows what this computes.
#include "core/DateTime.h"
#include "reporting/output/GridModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOProgressBar;

// One listed file. 408 bytes as a record: the texts are cp1250 short strings (a length byte, then
// the characters), the gaps zero.
struct TRekPlikDDD
{
    static constexpr std::size_t kRozmiar = 408;
    static constexpr std::size_t kOffsetSN = 0;
    static constexpr std::size_t kOffsetPojazd = 4;
    static constexpr std::size_t kDlugoscPojazd = 64;
    static constexpr std::size_t kOffsetData = 72;
    static constexpr std::size_t kOffsetKarta = 80;
    static constexpr std::size_t kDlugoscKarta = 64;
    static constexpr std::size_t kOffsetPobrany = 145;
    static constexpr std::size_t kOffsetPlik = 146;
    static constexpr std::size_t kDlugoscPlik = 255;

    std::int32_t SN = 0;
    QString Pojazd;       // up to 64 characters
    TDateTime Data = 0;   // 0: none
    QString Karta;        // up to 64 characters
    bool Pobrany = false; // saved on this workstation
    QByteArray Plik;      // the server's name (the name to fetch it by), up to 255 bytes

    // The record's bytes; longer texts are cut to their capacity.
    QByteArray Bajty() const;
    // The record of the first 408 bytes (zero-filled when fewer); a length byte above the
    // capacity reads as the capacity.
    static TRekPlikDDD ZBajtow(QByteArrayView bytes);

    friend bool operator==(const TRekPlikDDD &, const TRekPlikDDD &) = default;
};

// The grid's rows, owned.
class TDXGridList_Ekran
{
public:
    TRekPlikDDD *Dodaj(TRekPlikDDD rek);
    int Ilosc() const { return int(m_wiersze.size()); }
    // nullptr out of range
    TRekPlikDDD *Wiersz(int i) const;
    void Czysc() { m_wiersze.clear(); }

private:
    std::vector<std::unique_ptr<TRekPlikDDD>> m_wiersze;
};

// The grid's data source over the row list: columns Pojazd, Data ("yyyy-mm-dd"), Kierowca,
// Zapisano ("Tak"/"Nie"), Plik.
class TDXGridDataSource_Ekran : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna { ColDDD_Pojazd, ColDDD_Data, ColDDD_Kierowca, ColDDD_Pobrany, ColDDD_Plik };

    explicit TDXGridDataSource_Ekran(const TDXGridList_Ekran &lista, QObject *parent = nullptr);

    // The text of a cell: empty for another column or a row out of range. A file without a date
    // shows no date.
    QString Wartosc(int wiersz, int kolumna) const;
    // The rows changed (a new list or saved flags): the view is reset.
    void Odswiez();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;

private:
    const TDXGridList_Ekran &m_lista;
};

// A server file name taken apart.
struct TNazwaPlikuDDD
{
    std::int32_t SN = 0;
    char Rodzaj = 0;    // 'C' driver card, 'M' vehicle unit, 0 neither
    TDateTime Data = 0; // 0: none
    QString Karta;      // card files: fields 5 and 6 joined by "."
};

class TDDD_MenedzerPlikowLogika
{
public:
    static constexpr int kLokalizacjaPlikowDDD = 2;
    static inline const QString kPlikZapisanych = QStringLiteral("DDDZapisane.txt");
    static inline const QString kPlikOstatniejSciezki = QStringLiteral("dddlastpath.txt");

    // The server's file list: the status, the answer lines on 200.
    using ListaPlikow = std::function<int(QList<QByteArray> &linie)>;
    // One file of the server's store by location: the status (200 fetched), its bytes.
    using PobieraniePliku
            = std::function<int(const QByteArray &nazwa, int lokalizacja, QByteArray &dane)>;
    // The folder choice: the chosen folder ending with '/', or empty when cancelled.
    using WyborKatalogu = std::function<QString(const QString &tytul, const QString &start)>;

    // Server access through ODostepXML and a fresh TOXMLDataBin per fetch, vehicles from
    // OCacheDanychB, the folder through Robocze::WybierzKatalogZUkosnikiem, the waiting window
    // OProgressBar; each can be replaced.
    TDDD_MenedzerPlikowLogika();

    ListaPlikow PobierzListe;
    PobieraniePliku PobierzPlik;
    WyborKatalogu WybierzKatalog;
    std::function<QString(std::int32_t sn)> NazwaPojazdu;
    // The registration of the vehicle of a serial number; empty when it is not in the base.
    std::function<QString(std::int32_t sn)> RejestracjaPojazdu;
    // The shared waiting window; nullptr for none.
    std::function<TOProgressBar *()> Postep;

    // 'K' driver-card files, 'P' vehicle-unit files.
    char Tryb = 'P';

    static TNazwaPlikuDDD RozbierzNazwe(QByteArrayView nazwa);
    // From a "yyyymmdd" and an "hhmm" field; see the .cpp for the clamps.
    static TDateTime DataZNazwy(QByteArrayView data, QByteArrayView czas);
    // True for a name that can be written as one file inside a folder: not empty, no separator,
    // no drive, no control character, not "." or "..".
    static bool CzyZwyklaNazwa(QByteArrayView nazwa);
    // A registration as part of a file name: its path separators become "-".
    static QString RejestracjaDoNazwy(const QString &rejestracja);

    // DDDZapisane.txt when it exists, sorted, one entry per name.
    void CzytajZapisane();
    bool CzyZapisany(const QByteArray &nazwa) const;
    const QList<QByteArray> &Zapisane() const { return m_zapisane; }

    // The grid's rows of this mode from the server's list; another status than 200 shows
    // "Wystąpił błąd: <status>" and leaves the list empty. Returns the status.
    int Wypelnij();

    // Saves the rows (indexes into Lista, in the order given): asks for the folder, fetches each
    // and writes it as <folder><registration>_<server name>. Returns how many were written; -1
    // when the folder choice was cancelled.
    int Zapisz(const std::vector<int> &wiersze);

    TDXGridList_Ekran Lista;

    static QString SciezkaZapisanych();
    static QString SciezkaOstatniejSciezki();

private:
    void dodajZapisany(const QByteArray &nazwa);
    bool zapiszListeZapisanych() const;

    QList<QByteArray> m_zapisane; // sorted, unique
};
