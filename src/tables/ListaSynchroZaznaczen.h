#pragma once

#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

// The common part of a synchronisation list over a synchronised table (`TTabela::Rekordy` holds
// the records; a record has `Zaznaczony` and `XID`): the rows in the list's own order, the marks,
// the marking with the mouse, the export of the marked records in batches with the count of the
// ones the server did not take, the deletion of the marked ones on the server, and the guard that
// refuses a second server operation while one waits. A list derives from it and adds its columns,
// its sort and the texts of its messages.
template<class TRek, class TTabela>
class TListaSynchroZaznaczen
{
public:
    // The record must go to the server (changed here since its last exchange, or never sent).
    using TNiezsynchronizowany = bool (*)(const TRek &);

    const std::vector<TRek *> &Lista() const { return m_lista; }
    int LiczbaWierszy() const { return int(m_lista.size()); } // data rows, from 0
    TRek *Wiersz(int wiersz) const
    {
        if (wiersz < 0 || wiersz >= int(m_lista.size()))
            return nullptr;
        return m_lista[std::size_t(wiersz)];
    }

    void ZaznaczNiezsynchronizowane()
    {
        for (const auto &r : m_tabela.Rekordy)
            r->Zaznaczony = m_niezsynchronizowany(*r) ? 1 : 0;
        zmienione();
    }
    void ZaznaczWszystkie(bool zaznaczony)
    {
        for (const auto &r : m_tabela.Rekordy)
            r->Zaznaczony = zaznaczony ? 1 : 0;
        zmienione();
    }
    void Przelacz(int wiersz)
    {
        if (TRek *r = Wiersz(wiersz)) {
            r->Zaznaczony = r->Zaznaczony ? 0 : 1;
            zmienione();
        }
    }
    int LiczbaZaznaczonych() const
    {
        return int(std::count_if(m_tabela.Rekordy.begin(), m_tabela.Rekordy.end(),
                                 [](const auto &r) { return r->Zaznaczony != 0; }));
    }

    // Marking with the mouse: a press on a data row starts a drag (the right button makes the
    // row current first, through `wybierz`); while it lasts every row that becomes current
    // toggles once, the row of the press excepted; the release ends it. A double click toggles.
    void MyszWcisnieta(bool prawy, int wiersz)
    {
        if (!Wiersz(wiersz))
            return;
        if (prawy && wybierz)
            wybierz(wiersz);
        m_przeciaganie = true;
        m_wcisniety = wiersz;
        m_przelaczone.clear();
    }
    void WyborWiersza(int wiersz)
    {
        if (!m_przeciaganie || wiersz == m_wcisniety || !Wiersz(wiersz))
            return;
        if (m_przelaczone.insert(wiersz).second)
            Przelacz(wiersz);
    }
    void MyszZwolniona() { koniecPrzeciagania(); }
    void DwuKlik(int wiersz) { Przelacz(wiersz); }
    bool Przeciaganie() const { return m_przeciaganie; }
    std::function<void(int)> wybierz;

    // Server work is running: the buttons refuse another until it ends.
    bool Zajety() const { return m_zajety; }

    // The rows changed (marks, order, count): the window repaints.
    std::function<void()> WierszeZmienione;

protected:
    TListaSynchroZaznaczen(TTabela &tabela, TNiezsynchronizowany niezsynchronizowany)
        : m_tabela(tabela)
        , m_niezsynchronizowany(niezsynchronizowany)
    {}
    ~TListaSynchroZaznaczen() = default;
    TListaSynchroZaznaczen(const TListaSynchroZaznaczen &) = delete;
    TListaSynchroZaznaczen &operator=(const TListaSynchroZaznaczen &) = delete;

    // The flag of server work for one operation (the check for a running one comes before it).
    struct TStrazSerwera
    {
        explicit TStrazSerwera(bool &flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~TStrazSerwera() { m_flag = false; }
        TStrazSerwera(const TStrazSerwera &) = delete;
        TStrazSerwera &operator=(const TStrazSerwera &) = delete;
        bool &m_flag;
    };

    void zmienione()
    {
        if (WierszeZmienione)
            WierszeZmienione();
    }
    void koniecPrzeciagania()
    {
        m_przeciaganie = false;
        m_wcisniety = -1;
        m_przelaczone.clear();
    }
    // the marked records in table order
    std::vector<TRek *> zaznaczone() const
    {
        std::vector<TRek *> out;
        for (const auto &r : m_tabela.Rekordy)
            if (r->Zaznaczony)
                out.push_back(r.get());
        return out;
    }

    // The marked records to the server in batches of `paczka` through `eksportuj` (status 200:
    // the batch was taken), with the progress shown; a shortfall is told with `brakKomunikat`
    // ("...: %1/%2", exported of marked). Every mark is cleared afterwards. The number exported;
    // -1 while other server work runs.
    int eksportujPaczkami(const std::function<int(const std::vector<TRek *> &)> &eksportuj,
                          std::size_t paczka, const QString &brakKomunikat)
    {
        if (m_zajety)
            return -1;
        TStrazSerwera zajety(m_zajety);
        // fixed before the first batch: an export sorts the table
        const std::vector<TRek *> lista = zaznaczone();
        const std::size_t n = lista.size();
        int wyeksportowane = 0;
        velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), int(n / 100));
        {
            struct Ukryj
            {
                ~Ukryj() { velmo::ui().progressHide(); }
            } ukryj;
            QCoreApplication::processEvents();
            std::size_t od = 0;
            do {
                const std::size_t doPozycji = std::min(n, od + paczka);
                const std::vector<TRek *> czesc(lista.begin() + std::ptrdiff_t(od),
                                                lista.begin() + std::ptrdiff_t(doPozycji));
                if (eksportuj(czesc) == 200)
                    wyeksportowane += int(czesc.size());
                velmo::ui().progressStep(1);
                QCoreApplication::processEvents();
                od = doPozycji;
            } while (od < n);
        }
        zmienione();
        if (wyeksportowane < int(n))
            Robocze::KomunikatOkna(0, 0, brakKomunikat.arg(wyeksportowane).arg(n),
                                   QStringLiteral("Uwaga"));
        ZaznaczWszystkie(false);
        return wyeksportowane;
    }

    // The marked records the server knows (XID above 0) deleted there through `usun` (how many
    // it deleted; a shortfall is told with `brakKomunikat`, "...: %1/%2"), then every marked
    // record removed from the table, whatever the server answered: one the server kept comes
    // back with the next import. The caller holds the guard and saves the table.
    void usunZaznaczone(const std::function<int(const std::vector<TRek *> &)> &usun,
                        const QString &brakKomunikat)
    {
        std::vector<TRek *> serwerowe;
        for (TRek *r : zaznaczone())
            if (r->XID > 0)
                serwerowe.push_back(r);
        if (!serwerowe.empty()) {
            const int usuniete = usun(serwerowe);
            if (usuniete < int(serwerowe.size()))
                Robocze::KomunikatOkna(0, 0, brakKomunikat.arg(usuniete).arg(serwerowe.size()),
                                       QStringLiteral("Uwaga"));
        }
        m_tabela.UsunJesli([](const TRek &r) { return r.Zaznaczony != 0; });
        m_tabela.Sortuj();
    }

    TTabela &m_tabela;
    std::vector<TRek *> m_lista;
    bool m_zajety = false;

private:
    TNiezsynchronizowany m_niezsynchronizowany;
    bool m_przeciaganie = false;
    int m_wcisniety = -1;
    std::set<int> m_przelaczone; // the rows toggled by the current drag
};
