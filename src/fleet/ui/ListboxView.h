#pragma once

// "OListboxView": a sizeable tool window holding one list that fills it, with the program's form
// gradient. Callers set its caption and lines and show it; it has no logic of its own (the
// vehicle editor shows in it the vehicles whose input descriptions are being downloaded).

#include <QWidget>

class QListWidget;

class TOListboxView : public QWidget
{
    Q_OBJECT
public:
    explicit TOListboxView(QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;

    // A line added at the end and made the current one.
    void DodajIZaznacz(const QString &linia);
};
