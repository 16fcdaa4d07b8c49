#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace velmo {
class HttpConnection;
}

// One currency of a rate table: the rate is in zloty for `przelicznik` units of the currency.
struct TCurrencyRate
{
    QString kod;
    double kurs = 0;
    int przelicznik = 1;
};

// The average exchange rates of the national bank's table A, read from its public XML folder (a
// yearly index of table names and one XML file per table) with an HTTP client of its own, not
// through the fleet server. Made by a window for one query and freed after it.
class TOKursyWalut : public QObject
{
    Q_OBJECT
public:
    // The base address of the bank's XML folder (ending in '/'; the port is the address's own).
    explicit TOKursyWalut(QString adresBazowy, QObject *parent = nullptr);
    // The same with the address of config.cfg's "KursyWalut_Adres".
    explicit TOKursyWalut(QObject *parent = nullptr);
    ~TOKursyWalut() override;

    // The newest table of the current year's index: 1 when read, 0 on any failure (no address,
    // no table in the index, a network or XML error); the rates are unchanged on failure.
    int PobierzAktualneKursy();
    // The table of the day or of up to six days before it; sets Status().
    bool PobierzKursyNaDzien(TDateTime dzien);
    // The rate of a code, nullptr when no table read so far listed it.
    const TCurrencyRate *Kurs(const QString &kod) const;

    QString Status() const { return m_status; }
    QString OstatniaTabela() const { return m_tekst; }
    // The publication day of the table last read, from its index line ("a129z210705": 2021-07-05);
    // 0 before any table was read. A day without a table of its own gets an earlier table, so
    // this is the day whose rates were taken.
    TDateTime DataTabeli() const { return m_dataTabeli; }
    // The codes in the order of first appearance.
    QStringList Kody() const { return m_kody; }

    // Reads a table's text into the list: codes already listed get the new rate and factor, new
    // codes are appended. A table that does not read whole (bad XML, a `pozycja` lacking one of
    // its three children, a rate or factor that is not a number) changes nothing: false.
    bool CzytajTabele(const QByteArray &xml);

    static const QString kStatusOk;
    static const QString kStatusBrak;
    static const QString kStatusBlad;

    // The index line of a day's average-rate table: the last line holding both "a" and the date
    // as yymmdd; empty when none does.
    static QString ZnajdzTabele(const QByteArray &indeks, int rok, int miesiac, int dzien);
    // The day an index line names in its last six characters (yymmdd, the year 2000 + yy); 0 when
    // they are no valid date.
    static TDateTime DataLiniiIndeksu(const QString &linia);

private:
    bool pobierz(const QString &plik, QByteArray &tresc);

    QString m_adres;
    std::unique_ptr<velmo::HttpConnection> m_http;
    QStringList m_kody;
    std::map<QString, TCurrencyRate> m_kursy;
    QByteArray m_tekst;
    QString m_status;
    TDateTime m_dataTabeli = 0;
};
