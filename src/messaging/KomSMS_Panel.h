#pragma once

#include "core/DateTime.h"
#include "messaging/WatekWysSMS.h"
#include "tables/BXML_SMSy.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// What the SMS contact panel keeps and computes apart from its controls: the sent and received
// tables, the sending queue with its thread, the cursors of the poll and the poll itself. The
// panel window owns one and calls it from its actions and its one-second timer; everything here
// runs on the GUI thread but the sender thread's send.
class TKomSMS_PanelDane : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOkresOdpytania = 60;            // the poll when the tick count exceeds it
    static constexpr int kDniWstecz = 30;                 // the poll never asks further back
    static constexpr int kDniMiesiaca = 31;               // a month of the history's start
    static constexpr TDateTime kPoczatekHistorii = 36526; // 2000-01-01

    struct TUslugi
    {
        // The two poll requests (CZ, answer text): the server access's OdbierzSMS and
        // PobierzZleceniaSMS by default.
        std::function<int(TDateTime, QByteArray &)> odbierzSMS;
        std::function<int(TDateTime, QByteArray &)> pobierzZleceniaSMS;
        std::function<TDateTime()> teraz; // velmo::now by default
        // The sender thread's own services (its recording call is this object's ZapiszWyslany).
        TWatekWysSMS::TUslugi watek;
        bool uruchomWatek = true; // tests of the poll alone leave the thread unstarted
        QString folder;           // the tables' folder (the program's table folder when empty)
    };

    // The tables are loaded and the cursors placed (history of `miesiace` months), the sender
    // thread is started.
    TKomSMS_PanelDane(int miesiace, TUslugi uslugi, QObject *parent = nullptr);
    // Stops the sender thread first; what it still held is logged, not sent.
    ~TKomSMS_PanelDane() override;

    // --- sending ---
    // The "Wyślij" action on the texts of the fields: the number normalised into `numer` (the
    // field gets it back), then, when both are non-empty, brackets and Polish letters replaced
    // and the message queued. False when nothing was queued.
    bool Wyslij(QString &numer, const QString &tekst);
    // Appends an entry to the sending queue.
    void DodajDoKolejki(const QString &numer, const QString &tekst);
    // "[" -> "(", "]" -> ")".
    static QString ZamienNawiasy(QString tekst);
    // Records a message the server accepted: now, the number, the text without Polish letters;
    // added to the sent table and appended to its file, then the conversation is rebuilt.
    void ZapiszWyslany(const QString &numer, const QString &tekst);

    // --- the poll ---
    struct TWynikOdpytania
    {
        bool odebrane = false; // new received messages came
        bool wyslane = false;  // new account-sent messages came
    };
    // One timer tick of the poll: counts, and polls when the count exceeds 60 and no "Wyślij"
    // runs. `powiadamiaj`: the options' "Powiadamiaj o nowych wiadomościach".
    TWynikOdpytania KrokOdpytania(bool powiadamiaj);
    // One poll: the received and the account-sent messages after the cursors.
    TWynikOdpytania PobierzNoweSMS(bool powiadamiaj);
    // False when the table holds the same number and text less than two whole minutes away.
    bool CzyNowyWyslany(const TRekBXML_SMS &r) const;
    // The counted "ODP" blocks of an answer: number and text non-empty, a time after 0.
    static std::vector<TRekBXML_SMS> CzytajBloki(const QByteArray &odpowiedz);
    // The month count's cursor: the newest DT not older than m x 31 days, else 2000-01-01.
    static TDateTime PoczatekKursora(const TOBXML_SMS &tabela, int miesiace, TDateTime teraz);

    TOBXML_SMS TabelaWyslanych;
    TOBXML_SMS TabelaOdebranych;
    TDateTime KursorOdebranych = kPoczatekHistorii;
    TDateTime KursorWyslanych = kPoczatekHistorii;
    std::unique_ptr<TWatekWysSMS> Watek;
    bool Wysylanie = false;   // the "Wyślij" action runs; the poll is skipped
    int LicznikOdpytania = 0; // ticks since the last poll
    bool Alarm = false;       // new received messages wait for the user
    std::vector<KomSMS::TRekEkran> ListaOdebranych; // every message received since creation

    // The window's parts: the name of a number (the number itself by default), and the
    // conversation's rebuild after a recorded send or a poll that brought messages.
    std::function<QString(const QString &numer)> NazwaDlaNumeru;
    std::function<void()> OdswiezRozmowe;
    // A line was added to ListaOdebranych.
    std::function<void()> PoOdebraniu;

    TDateTime Teraz() const { return m_uslugi.teraz(); }

private:
    TUslugi m_uslugi;
    bool m_odpytywanie = false; // a poll waits for its answers (the timer may tick meanwhile)
};
