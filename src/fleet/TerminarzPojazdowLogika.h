#pragma once

#include "fleet/Kalendarz.h"
#include "fleet/SerieSerwisowe.h"
#include "tables/BXML_GrafikPoj.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

// What "Terminarz pojazdów" keeps and does apart from its form: every entry of its own schedule
// table as a calendar event (one resource per vehicle), every change written back to the table at
// once, the service series generated and kept, the exchange with the server and the CSV file.
class TTerminarzPojazdowLogika
{
public:
    // The custom fields of the events, in their order.
    static const std::vector<velmo::kalendarz::TPoleWlasne> &PolaZdarzen();
    // The eight labels, "inne" last.
    static std::vector<velmo::kalendarz::TEtykieta> Etykiety();

    explicit TTerminarzPojazdowLogika(const QString &katalogBaz = QString());
    ~TTerminarzPojazdowLogika();

    TOBXML_GrafikPoj Tabela;
    velmo::kalendarz::TKalendarzMagazyn Kalendarz;

    // The vehicle's name by its serial; the serial itself when not set.
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;
    // The serial of a vehicle id (the picker gives ids).
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;

    // Creation: the labels, one hidden resource per vehicle (serial, name), the events from the
    // table and the next series number.
    void Utworz(const std::vector<std::pair<std::int32_t, QString>> &pojazdy);
    // Reloads the table from its file and fills the calendar from it.
    void WczytajZdarzenia();

    // The chosen vehicles (id, serial): every resource hidden, then those of the chosen shown.
    void UstawWybranePojazdy(const std::vector<std::int32_t> &idPojazdow);
    const std::vector<std::pair<std::int32_t, std::int32_t>> &WybranePojazdy() const
    {
        return m_wybrane;
    }
    QString OpisWyboru() const; // "Ilość wybranych: n"

    // "Eksportuj na serwer" and "Importuj z serwera" after the confirmation, with their messages;
    // the status (0 when not confirmed).
    int Eksportuj();
    int Importuj();

    // "-> CSV": the file's bytes (8-bit code page, CR LF) and the writing of them.
    QByteArray TekstCSV() const;
    bool ZapiszCSV(const QString &plik, QString *blad = nullptr) const;

    // The mapping between an event and its record.
    void ZdarzenieNaRekord(const velmo::kalendarz::TZdarzenie &z, TRekBXML_GrafikPoj &r) const;
    void RekordNaZdarzenie(const TRekBXML_GrafikPoj &r, velmo::kalendarz::TZdarzenie &z) const;
    // "NAZWA": the start as date-time text, ";" and 30 characters of the caption, cut to 40.
    static QString NazwaRekordu(TDateTime start, const QString &opis);
    QColor KolorEtykiety(const QString &nazwa) const;
    QString NazwaEtykiety(const QColor &kolor) const;
    // The series data of an event's custom fields.
    static velmo::serie::TDaneSerii DaneSerii(const velmo::kalendarz::TZdarzenie &z);
    static void UstawDaneSerii(velmo::kalendarz::TZdarzenie &z,
                               const velmo::serie::TDaneSerii &d);

    TRekBXML_GrafikPoj *RekordWgXID(std::int32_t xid) const;
    std::int32_t NastepnaGrupa() const { return m_nastepnaGrupa; }

    // The state flags; the window's own changes raise notifications that these tell apart from
    // the user's.
    bool Ladowanie = false;
    bool Generowanie = false;
    bool UsuwanieGrupowe = false;
    bool StopPoZapisie = false;

    // The calendar's notifications.
    void ZdarzenieWstawione(velmo::kalendarz::TZdarzenie &z);
    void ZdarzenieZmienione(velmo::kalendarz::TZdarzenie &z);
    void ZdarzenieUsuwane(velmo::kalendarz::TZdarzenie &z, bool &obsluzone);

private:
    class CelSerii;
    void zapiszTabele();
    void zapiszZdarzenie(const velmo::kalendarz::TZdarzenie &z);
    void rozpocznijSerie(velmo::kalendarz::TZdarzenie &z);
    void usunRekord(const velmo::kalendarz::TZdarzenie &z);

    std::vector<std::pair<std::int32_t, std::int32_t>> m_wybrane; // id, serial
    std::int32_t m_nastepnaGrupa = 1;
};

// The grid under the calendar: one row per event of the storage, the twenty shown columns first,
// then the other fields (hidden by the view).
class TTerminarzSiatkaModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TTerminarzSiatkaModel(TTerminarzPojazdowLogika &logika, QObject *parent = nullptr);
    static constexpr int kWidoczne = 20;
    static QStringList Naglowki();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    velmo::kalendarz::TZdarzenie *ZdarzenieWiersza(int row) const;
    void Odswiez();

private:
    TTerminarzPojazdowLogika &m_logika;
    std::vector<velmo::kalendarz::TZdarzenie *> m_wiersze;
};
