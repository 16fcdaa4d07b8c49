#pragma once

// The unattended periodic-report run: a state machine stepped by the main window's timer. It
// imports the shared tables, builds the run's vehicle list, drives the report family of the run's
// type (RodzinyAutoRaportow.h), saves the report files in Temp/, mails them and leaves the marker
// files for the outside starter: resar_ok.txt only when the report was made and delivered, and an
// exit code of 0 only then too.
#include "core/DateTime.h"
#include "reporting/autoreports/ObslMail.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOObslAutoRaporty : public QObject
{
public:
    // A driver's vehicle with the date text of the driver's entry for it.
    struct TPozycjaKierowcy
    {
        std::int32_t IdPojazdu = 0;
        QString Data;
    };

    // What the run takes from the world, replaceable for tests. An empty member keeps the
    // default: the process ended at once with the code; the real import; the name caches; the
    // server's vehicle address; the SMTP transport.
    struct TUslugi
    {
        std::function<void(int kod)> Zakoncz;
        std::function<void()> Importuj;
        std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
        std::function<void()> OdswiezKierTacho;
        std::function<std::vector<TPozycjaKierowcy>(std::int32_t idKierowcy)> PozycjeKierowcy;
        std::function<QString(std::int32_t id)> NazwaPojazdu;
        std::function<void(TRekMail &mail, std::int32_t id)> DodajAdresPojazdu;
        TTransportMaila Transport;
    };

    explicit TOObslAutoRaporty(QObject *parent = nullptr, TUslugi uslugi = {});
    ~TOObslAutoRaporty() override;

    // One step (the main window's timer, every 50th tick).
    void Krok();

    // The import of shared tables, traced table by table.
    void ImportujBazy();

    // The run's vehicles: the serial-number lines first (unknown ones skipped), then the drivers'
    // vehicles whose latest entry is not before the period start, each once.
    static std::vector<std::int32_t> ZbudujListePojazdow(
            const QStringList &numerySeryjne, const QStringList &kierowcy, TDateTime od,
            const std::function<std::int32_t(std::int32_t)> &idPojazduZSN,
            const std::function<std::vector<TPozycjaKierowcy>(std::int32_t)> &pozycjeKierowcy,
            const std::function<void()> &odswiezKierTacho);

    // The date-time text of trace lines and LastGen.txt: without the time at exactly midnight.
    static QString TekstDatyCzasu(TDateTime t);
    // 00:00 of the Monday of the value's week.
    static TDateTime PoczatekTygodnia(TDateTime t);

    // The report files of a type in Temp/, in the order the run makes them: none for
    // "Przeliczenie", for the types the run cannot make and for an unknown type.
    struct TPlikiTypu
    {
        QStringList Pdf;
        QStringList Csv;
    };
    static TPlikiTypu PlikiTypu(const QString &typ);

    // Marker files (each written through a temporary file and a rename).
    static bool ZapiszWdt();
    static bool ZapiszWynikOK();
    bool ZapiszLastGen() const;
    // Today's done file of the run's operation report.
    QString PlikObsluzonych() const;
    bool OznaczObsluzony(std::int32_t id) const;
    bool OdznaczObsluzony(std::int32_t id) const;
    bool CzyNieObsluzony(std::int32_t id) const;

    // State, for the main window and tests.
    int Faza() const { return m_faza; }
    int Czekaj() const { return m_czekaj; }
    int LicznikZycia() const { return m_licznikZycia; }
    bool Blad() const { return m_blad; }
    bool Zakonczony() const { return m_zakonczony; }

private:
    void krokWlasciwy();
    void krokPojedynczy(const QString &typ);
    void krokPrzeliczenie();
    void krokEksploatacja(const QString &typ);
    void koniec();
    void koniecNatychmiast(int kod);
    void czekajIFaza(int czekaj, int faza);
    bool utworzRodzine(const QString &typ);
    // Makes the type's files of the documents, traces and attaches those that exist; false when a
    // write failed.
    bool zrobPliki(const QStringList &pdf, const QStringList &csv);
    void zapiszWynikOKJesliBezBledu();
    std::vector<std::int32_t> listaPojazdow();
    // The vehicle's own address and " Pojazd: " with its name in the subject.
    void dopiszPojazdDoWiadomosci(std::int32_t idPojazdu);

    TUslugi m_uslugi;
    int m_faza = -1;
    int m_czekaj = 10;
    int m_licznikZycia = 0;
    bool m_krokTrwa = false;
    bool m_importTrwa = false;
    bool m_blad = false;
    bool m_zakonczony = false;
    std::vector<std::int32_t> m_pojazdy;
    int m_indeks = 0;
    std::int32_t m_biezacyPojazd = 0;
    TRekMail m_mail;
    QStringList m_pliki;
    std::unique_ptr<TRodzinaAutoRaportu> m_rodzina;
};
