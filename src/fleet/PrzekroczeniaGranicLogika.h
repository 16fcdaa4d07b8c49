#pragma once
// What "Pobranie pliku z listą przekroczenia granic" computes, sends and writes, without the
// window: the border-crossing CSV merged from requests of up to five serials, and the drivers'
// stays abroad as the import file of the 4Trans transport program. Both downloads run on a worker
// thread: TPobieranieGranic takes a copy of everything it needs and reports only through the
// callbacks it is given.

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velmo::przekroczenia {

inline constexpr int kSeriiNaZapytanie = 5;

// The request lines after the session line (the command first).
QList<QByteArray> LinieZapytaniaCSV(const std::vector<std::int32_t> &serie, TDateTime od,
                                    TDateTime do_);
QList<QByteArray> LinieZapytaniaXML(std::int32_t sn, TDateTime od, TDateTime do_);

// One GetPrzekroczeniaGranic answer added to the result: the lines before the first one holding
// "SN;NrRej" are dropped (that header stays only while `naglowek` is still false, which it then
// becomes), and from the bottom everything up to and including the last line holding "</CSV>".
// An answer without a header adds nothing.
void DolaczOdpowiedzCSV(const QList<QByteArray> &odpowiedz, bool &naglowek,
                        QList<QByteArray> &wynik);

// One stay of a driver in a country, as GetJazdyKierowcyPanstwa gives it.
struct TPobytKierowcy
{
    std::int32_t idKierowcy = 0;
    QByteArray kraj; // cp1250, the server's country name
    TDateTime od = 0, do_ = 0;
    std::int32_t idPojazdu = 0;
};

// The K lines of one answer: "driver;country;x;start;end"; an entry is kept only with a driver
// other than 0, a country and both times above 0.
void DolaczOdpowiedzXML(const QList<QByteArray> &odpowiedz, std::int32_t idPojazdu,
                        std::vector<TPobytKierowcy> &pobyty);

// The 4Trans code of a country name ("Niemcy" "D" ...); empty for a country without one.
QByteArray KodKraju(const QByteArray &nazwa);
// "&", "<" and ">" of a value as entities; every other byte as it is.
QByteArray EscapujXML(const QByteArray &tekst);
// First name and surname of a driver's name: a trailing " T" cut off, the first name before the
// first blank, the surname the further characters without blanks.
void RozdzielNazwe(QString nazwa, QString &imie, QString &nazwisko);

// The whole 4Trans file (cp1250, CR LF): the stays sorted by driver and start, neighbouring
// stays in one country merged, uncoded countries dropped, drivers left without stays skipped.
// `nazwaKierowcy` gives the name of a driver by vehicle id and driver id.
QByteArray PlikCzteryTrans(std::vector<TPobytKierowcy> pobyty,
                           const std::function<QString(std::int32_t, std::int32_t)> &nazwaKierowcy);

// Lines joined, each ended by CR LF.
QByteArray PolaczLinie(const QList<QByteArray> &linie);

// The program's message when some requests failed.
QString TekstBleduKomunikacji(int pojazdy);

// What a download needs, copied before the worker starts.
struct TZadanie
{
    bool xml = false; // "XML (4Trans)"; otherwise "CSV"
    std::vector<std::int32_t> serie;
    TDateTime od = 0, do_ = 0;
    QString plik;
};

struct TUslugiPobierania
{
    // NWPomocniczeSrv::WyslijRozkaz: 0 done
    std::function<int(const QList<QByteArray> &, QList<QByteArray> &)> wyslij;
    std::function<std::int32_t(std::int32_t sn)> idPojazduZSN;
    std::function<QString(std::int32_t idPojazdu, std::int32_t idKierowcy)> nazwaKierowcy;
    // the crash-safe whole-file writer
    std::function<bool(const QString &, const QByteArray &, QString *)> zapiszPlik;
    // the program's services (the server, the name cache, Robocze::ZapiszPlikCaly)
    static TUslugiPobierania Programu();
};

struct TWynikPobrania
{
    int zapytania = 0;       // requests sent
    int nieudanePojazdy = 0; // serials of the requests that failed
    bool zapisano = false;
    QString bladZapisu;
};

// Runs a whole download on the calling thread; `postep` gets the counter after each answered
// request (5 per CSV request, 1 per 4Trans request).
TWynikPobrania Pobierz(const TZadanie &z, const TUslugiPobierania &u,
                       const std::function<void(int)> &postep);

} // namespace velmo::przekroczenia
