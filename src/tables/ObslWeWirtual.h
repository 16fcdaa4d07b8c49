#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TOBXML_WejsciaWirtualne;

// What the marking of virtual-input events needs of a vehicle's list of device events (in time
// order): the event time, the inputs word IN, the reason words
// TG1..TG5, the event code KEID and text KET, and the insertion of a copy.
class TListaZdarzenWirtualnych
{
public:
    virtual ~TListaZdarzenWirtualnych() = default;
    virtual int liczba() const = 0;
    virtual TDateTime czas(int i) const = 0;
    virtual std::uint32_t wejscia(int i) const = 0;
    virtual std::uint32_t powod(int i, int n) const = 0; // n = 1..5
    virtual void ustawPowod(int i, int n, std::uint32_t value) = 0;
    virtual void ustawKod(int i, std::int32_t keid) = 0;
    virtual void ustawTekst(int i, const QByteArray &ket) = 0; // at most 160 bytes
    // Inserts a copy of event `source` so that it stands at `position`.
    virtual void wstawKopie(int position, int source) = 0;
};

// The list above over the vehicle's event records (TRekZdarzenie, at the record's offsets: time
// 8, IN 72, TG1..TG5 236..252, KEID 260, KET 304 with its length byte first).
class TListaZdarzen : public TListaZdarzenWirtualnych
{
public:
    explicit TListaZdarzen(std::vector<TRekZdarzenie> &events)
        : m_events(events)
    {}

    static constexpr std::size_t kTG1 = 236, kKET = 304;
    static constexpr int kKETDlugosc = 160;

    int liczba() const override { return int(m_events.size()); }
    TDateTime czas(int i) const override { return m_events[size_t(i)].Czas(); }
    std::uint32_t wejscia(int i) const override;
    std::uint32_t powod(int i, int n) const override;
    void ustawPowod(int i, int n, std::uint32_t value) override;
    void ustawKod(int i, std::int32_t keid) override;
    void ustawTekst(int i, const QByteArray &ket) override;
    void wstawKopie(int position, int source) override;

    QByteArray tekst(int i) const;
    std::int32_t kod(int i) const { return m_events[size_t(i)].KodZdarzenia(); }

private:
    std::vector<TRekZdarzenie> &m_events;
};

// Marks in a vehicle's events the moments at which a virtual input becomes active. Holds its own
// virtual-input table, loaded at the first use and again whenever the global marker of virtual
// inputs changed since.
class TOObslWeWirtual : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOObslWeWirtual(QObject *parent = nullptr, const QString &folder = QString());
    ~TOObslWeWirtual() override;

    void OznaczZdarzeniaWirtualne(std::int32_t sn, TListaZdarzenWirtualnych &events);
    void OznaczZdarzeniaWirtualne(std::int32_t sn, std::vector<TRekZdarzenie> &events)
    {
        TListaZdarzen list(events);
        OznaczZdarzeniaWirtualne(sn, list);
    }

    static constexpr std::uint32_t kBitWirtualny = 1u << 26;

private:
    std::unique_ptr<TOBXML_WejsciaWirtualne> m_tabela;
    std::int32_t m_znacznik = 0;
    QString m_folder;
};
