#pragma once

#include "tables/WyborXWieleKolumn.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>

class QPushButton;

// The title row of the pick list: white titles on the program's red gradient.
class TWyborXWieleKolumnNaglowek : public QHeaderView
{
    Q_OBJECT
public:
    explicit TWyborXWieleKolumnNaglowek(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// "Wybór": a modal list of rows in several columns; a double click on a title sorts by it (again:
// the other way), a double click on a row or "OK" chooses it.
class TOWyborXWieleKolumn : public QDialog
{
    Q_OBJECT
public:
    // The pick list shows `wybor` (not owned), which holds the rows and the choice.
    explicit TOWyborXWieleKolumn(velmo::WyborXWieleKolumn &wybor, QWidget *parent = nullptr);

    QTableView *Ekran = nullptr;
    QPushButton *bOK = nullptr, *Button2 = nullptr;

    void FormShow();
    void bOKClick();
    void FormResize();
    // Double clicks on a title and on a data row.
    void KliknietoTytul(int kolumna);
    void KliknietoWiersz(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dopasujKolumny();
    velmo::WyborXWieleKolumn &m_wybor;
};

// Installs the modal showing of pick lists for the logic that needs one.
void zainstalujWyborXWieleKolumn();
