#pragma once

#include "reporting/intervals/EV_RPrzedz_Linie.h"

#include <QFont>
#include <QTableView>

#include <vector>

class TModelLiniiPrzedzialow;

// The interval grid of the page "Szczegóły": three columns over the display lines, each line
// drawn by its kind (the heading in its definition's gradient, the value columns of kinds 2
// and 3 in segments that stand above each other, the separator's strip).
class TSiatkaPrzedzialow : public QTableView
{
    Q_OBJECT
public:
    explicit TSiatkaPrzedzialow(QWidget *parent = nullptr);
    ~TSiatkaPrzedzialow() override;

    // The lines (not owned; they stay valid until the next call) and the mode; row heights 24
    // for headings and 16 for the others.
    void UstawLinie(const EV_RPrzedz::ListaLinii *linie, bool jedenPojazd);
    const EV_RPrzedz::ListaLinii *Linie() const;
    bool JedenPojazd() const;
    // Columns 0 and 2 150 pixels wide, column 1 the rest minus 40.
    void UlozKolumny();
    // Where segment i of the middle column of kinds 2 and 3 ends, relative to its start: the
    // given advance, or the widest text of that segment among the lines when it is wider and
    // the column has room for it (a share of the room otherwise).
    int Przesuniecie(int i) const;
    static std::vector<int> PrzesunieciaKawalkow(const EV_RPrzedz::ListaLinii &linie,
                                                 bool jedenPojazd, const QFont &czcionka);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TModelLiniiPrzedzialow *m_model = nullptr;
};
