#pragma once

#include "shell/WyborCLBox.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Wybierz": a list of texts with a tick box each, over its logic. The caller fills the list
// (Ustaw), shows the window modally and reads `Logika.Wybrane()`; closing it in any other way
// than "OK" is a cancel.
class TOWyborCLBox : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborCLBox(QWidget *parent = nullptr);

    TWyborCLBoxLogika Logika;

    QListWidget *CheckListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"
    QPushButton *bZazAll = nullptr;
    QPushButton *Button4 = nullptr; // "Odznacz wszystko"

    // The texts shown, none ticked.
    void Ustaw(const QStringList &teksty);
    // The modal showing; the ticked texts after "OK", an empty list otherwise.
    QStringList Wybierz();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazZaznaczenia();
    bool m_ustawianie = false;
};
