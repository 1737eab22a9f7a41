// The sync server's schema and its client side, against a throwaway PostgreSQL server: who may
// do what, texts kept exactly, the per-field merge, numbers handed out in commit order, paging,
// and rows and addresses from outside read defensively.

#include "PgTestServer.h"
#include "sync/PgConnection.h"
#include "sync/ServerAddress.h"
#include "sync/ServerApi.h"
#include "sync/ServerMessage.h"

#include <QThread>
#include <QUuid>
#include <QtTest>

#include <map>
#include <memory>
#include <numeric>

using namespace logsync;

using Fields = QMap<QString, QString>;
using Pushes = QList<QList<QsoChange>>;
Q_DECLARE_METATYPE(logsync::QsoChange)

namespace {

/** A clock reading's text as devices send it: zero-padded so that text order is clock order. */
QString clock(qint64 ms, const QString &device = QStringLiteral("A"), int counter = 0)
{
    return QStringLiteral("%1.%2.%3")
        .arg(ms, 18, 10, QLatin1Char('0'))
        .arg(counter, 5, 10, QLatin1Char('0'))
        .arg(device);
}

QsoChange edit(const QString &hlc, const Fields &fields)
{
    return {QString(), hlc, false, fields};
}

QsoChange deletion(const QString &hlc)
{
    return {QString(), hlc, true, {}};
}

PushBatch batchOf(const QList<QsoChange> &qsos, const QList<PrefChange> &prefs = {})
{
    return {qsos, prefs, {}};
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

/** The logbook's highest number after the push. */
std::optional<qint64> pushTo(PgConnection &connection, qint64 logbook, const PushBatch &batch,
                             QString *error)
{
    const std::optional<PushResult> pushed = serverapi::push(connection, logbook, batch, error);
    return pushed ? std::optional<qint64>(pushed->after) : std::nullopt;
}

/** Everything after `after`, page by page. */
std::optional<PullPage> pullAll(PgConnection &connection, qint64 logbook, qint64 after,
                                QString *error)
{
    PullPage all;
    all.lastSeq = after;
    for (;;) {
        const std::optional<PullPage> page =
            serverapi::pull(connection, logbook, all.lastSeq, 1000, error);
        if (!page)
            return std::nullopt;
        all.qsos += page->qsos;
        all.prefs += page->prefs;
        all.lastSeq = page->lastSeq;
        if (!page->more)
            return all;
    }
}

} // namespace

class TestSyncServer : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    std::map<QString, std::unique_ptr<PgConnection>> m_connections;
    qint64 m_club = 0;

    bool open(PgConnection &connection, const QString &user)
    {
        QString error;
        const std::optional<QString> text = serveraddress::connectionText(
            user.isEmpty() ? m_server.url() : m_server.url(user), &error);
        if (!text || !connection.open(*text, &error)) {
            qWarning("cannot connect as %s: %s", qPrintable(user), qPrintable(error));
            return false;
        }
        return true;
    }

    PgConnection &as(const QString &user)
    {
        std::unique_ptr<PgConnection> &connection = m_connections[user];
        if (!connection) {
            connection = std::make_unique<PgConnection>();
            open(*connection, user);
        }
        return *connection;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QString error;
        QVERIFY(as({}).isOpen());
        QVERIFY2(serverapi::installSchema(as({}), &error), qPrintable(error));
        for (const QString user : {"alice", "bob", "carol"})
            QVERIFY2(m_server.createRole(user), qPrintable(m_server.error()));

        const std::optional<qint64> club = serverapi::joinLogbook(as("alice"), "Club log", &error);
        QVERIFY2(club, qPrintable(error));
        m_club = *club;
        QVERIFY2(serverapi::addMember(as("alice"), "Club log", "bob", &error), qPrintable(error));
        const PushBatch first = batchOf({{newUuid(), clock(1), false, {{"call", "DL1ABC"}}}},
                                        {{"Operator", "DL1ABC", clock(1)}});
        QVERIFY2(pushTo(as("alice"), m_club, first, &error), qPrintable(error));

        // Installing again keeps the data (and the members: bob joins in whoMayDoWhat).
        QVERIFY2(serverapi::installSchema(as({}), &error), qPrintable(error));
        const std::optional<PullPage> kept = pullAll(as("alice"), m_club, 0, &error);
        QVERIFY2(kept, qPrintable(error));
        QCOMPARE(kept->qsos.size() + kept->prefs.size(), 2);
        QCOMPARE(kept->lastSeq, 2);
    }

    void whoMayDoWhat_data()
    {
        // "select …" succeeds when the user sees at least one row of the club's logbook.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refusal"); // part of the message, empty when allowed
        const auto row = [](const char *tag, const char *user, const char *action,
                            const char *refusal) {
            QTest::newRow(tag) << QString(user) << QString(action) << QString(refusal);
        };
        const char *stranger = "not a member of logbook";
        const char *denied = "permission denied";
        row("added member joins", "bob", "join", "");
        row("whoever runs the server adds members", "", "add bob", "");
        row("a stranger's join never reaches another's logbook", "carol", "join", "own logbook");
        row("stranger cannot push", "carol", "push", stranger);
        row("stranger cannot pull", "carol", "pull", stranger);
        // Notifications go to a channel only members can name.
        row("member learns the channel", "bob", "channel", "");
        row("stranger cannot learn the channel", "carol", "channel", stranger);
        row("member reads QSOs", "bob", "select qsos", "");
        row("stranger sees no QSO", "carol", "select qsos", "no rows");
        row("stranger sees no setting", "carol", "select prefs", "no rows");
        row("stranger sees no member", "carol", "select members", "no rows");
        row("member cannot change a QSO", "bob", "update qsos", denied);
        row("member cannot make himself owner", "bob", "update logbooks", denied);
        row("member cannot add himself elsewhere", "bob", "insert members", denied);
        row("only the owner adds members", "bob", "add carol", "you own no logbook");
        row("a member must be a database user", "alice", "add no_such_user", "no database user");
    }

    void whoMayDoWhat()
    {
        QFETCH(QString, user);
        QFETCH(QString, action);
        QFETCH(QString, refusal);
        PgConnection &connection = as(user);
        QVERIFY(connection.isOpen());
        const QString club = QString::number(m_club);

        QString error;
        bool done = false;
        if (action == "join") {
            // Joining makes a logbook of one's own when one belongs to none of that name, so
            // the answer never tells whether another user has one.
            const std::optional<qint64> joined =
                serverapi::joinLogbook(connection, "Club log", &error);
            QVERIFY2(joined, qPrintable(error));
            done = *joined == m_club;
            error = "own logbook";
        } else if (action == "push") {
            const PushBatch batch = batchOf({{newUuid(), clock(2), false, {{"call", "F5XYZ"}}}});
            done = pushTo(connection, m_club, batch, &error).has_value();
        } else if (action == "channel") {
            const std::optional<QString> channel = serverapi::channel(connection, m_club, &error);
            done = channel.has_value();
            if (done)
                QVERIFY2(channel->size() > 30, qPrintable(*channel));
        } else if (action == "pull") {
            done = serverapi::pull(connection, m_club, 0, 10, &error).has_value();
        } else if (action.startsWith("select ")) {
            const QString table = action.mid(7);
            const QString column = table == "logbooks" ? "id" : "logbook";
            const PgConnection::Result result = connection.exec(
                "SELECT count(*) FROM brindlewick." + table + " WHERE " + column + " = $1", {club});
            QVERIFY2(result.ok, qPrintable(result.error));
            done = result.rows.value(0).value(0).toInt() > 0;
            error = "no rows";
        } else if (action.startsWith("add ")) {
            done = serverapi::addMember(connection, "Club log", action.mid(4), &error);
        } else {
            static const QMap<QString, QString> writes = {
                {"update qsos", "UPDATE brindlewick.qsos SET fields = '{}' WHERE logbook = $1"},
                {"update logbooks", "UPDATE brindlewick.logbooks SET owner = 'bob' WHERE id = $1"},
                {"insert members",
                 "INSERT INTO brindlewick.members VALUES ($1::bigint + 1, 'bob')"},
            };
            QVERIFY(writes.contains(action));
            const PgConnection::Result result = connection.exec(writes.value(action), {club});
            done = result.ok;
            error = result.error;
        }
        QCOMPARE(done, refusal.isEmpty());
        if (!done)
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    void textsTravelExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe and comma") << "O'Neill, Jr.";
        QTest::newRow("empty text is not NULL") << "";
        QTest::newRow("NULL is not empty text") << QString();
        QTest::newRow("percent signs stay plain text") << "100% QRP %20 %";
        QTest::newRow("quotes, backslashes, breaks") << "say \"73\" \\n \\\\ '\nline 2\r\n\tend";
        QTest::newRow("looks like JSON and SQL") << R"({"a": null} '); DROP TABLE x; --)";
        QTest::newRow("letters beyond ASCII") << "Zoë, Þórshöfn, 東京, 🙂";
        // The server's text type cannot hold U+0000; refusing it would stop every later push.
        QTest::newRow("a NUL character is dropped") << QString("a") + QChar(0) + "b";
    }

    void textsTravelExactly()
    {
        QFETCH(QString, value);
        QString expected = value;
        expected.remove(QChar(0));
        QString error;
        const PushBatch batch =
            batchOf({{newUuid(), clock(10), false, {{"call", "EI2ABC"}, {"comment", value}}}},
                    {{"note " + QString(QTest::currentDataTag()), value, clock(10)}});
        const std::optional<qint64> last = pushTo(as("alice"), m_club, batch, &error);
        QVERIFY2(last, qPrintable(error));

        const std::optional<PullPage> page = pullAll(as("bob"), m_club, *last - 2, &error);
        QVERIFY2(page, qPrintable(error));
        QCOMPARE(page->qsos.size(), 1);
        const PulledQso &qso = page->qsos.first();
        QCOMPARE(qso.hlc, clock(10));
        QCOMPARE(qso.fields.value("comment"), expected);
        QCOMPARE(qso.fields.value("comment").isNull(), expected.isNull());
        QCOMPARE(page->prefs.size(), 1);
        QCOMPARE(page->prefs.first().value, expected);
        QCOMPARE(page->prefs.first().value.isNull(), expected.isNull());
    }

    void mergeKeepsHighestClockPerField_data()
    {
        // Each inner list is one push; every change is to the same QSO.
        QTest::addColumn<Pushes>("pushes");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<int>("numbers"); // handed out in all: one per push that changed something

        const QsoChange created =
            edit(clock(100), {{"call", "K1ABC"}, {"comment", ""}, {"lotw_rcvd", "N"}});
        const Fields createdFields{{"call", "K1ABC"}, {"comment", ""}, {"lotw_rcvd", "N"}};

        QTest::newRow("different fields of one QSO both survive")
            << Pushes{{created},
                      {edit(clock(300, "A"), {{"comment", "loud"}})},
                      {edit(clock(200, "B"), {{"lotw_rcvd", "Y"}})}}
            << false << Fields{{"call", "K1ABC"}, {"comment", "loud"}, {"lotw_rcvd", "Y"}} << 3;
        QTest::newRow("same field: the higher clock arriving last wins")
            << Pushes{{created},
                      {edit(clock(200, "A"), {{"comment", "from A"}})},
                      {edit(clock(300, "B"), {{"comment", "from B"}})}}
            << false << Fields{{"call", "K1ABC"}, {"comment", "from B"}, {"lotw_rcvd", "N"}} << 3;
        QTest::newRow("same field: the higher clock arriving first wins")
            << Pushes{{created},
                      {edit(clock(300, "B"), {{"comment", "from B"}})},
                      {edit(clock(200, "A"), {{"comment", "from A"}})}}
            << false << Fields{{"call", "K1ABC"}, {"comment", "from B"}, {"lotw_rcvd", "N"}} << 2;
        QTest::newRow("same millisecond: the counter decides")
            << Pushes{{created},
                      {edit(clock(200, "B", 2), {{"comment", "second"}})},
                      {edit(clock(200, "A", 1), {{"comment", "first"}})}}
            << false << Fields{{"call", "K1ABC"}, {"comment", "second"}, {"lotw_rcvd", "N"}} << 2;
        QTest::newRow("a later value may be NULL")
            << Pushes{{created}, {edit(clock(200), {{"comment", QString()}})}} << false
            << Fields{{"call", "K1ABC"}, {"comment", QString()}, {"lotw_rcvd", "N"}} << 2;
        QTest::newRow("a delete wins over a later edit")
            << Pushes{{created},
                      {deletion(clock(200, "A"))},
                      {edit(clock(300, "B"), {{"comment", "x"}})}}
            << true << Fields{} << 2;
        QTest::newRow("a delete of a QSO never seen stays")
            << Pushes{{deletion(clock(200))}, {created}} << true << Fields{} << 1;
        QTest::newRow("a change sent twice changes nothing")
            << Pushes{{created}, {created}} << false << createdFields << 1;
        QTest::newRow("two changes in one push: the later per field")
            << Pushes{{edit(clock(300), {{"comment", "later"}}), created,
                       edit(clock(200), {{"comment", "earlier"}, {"call", "K1ABD"}})}}
            << false << Fields{{"call", "K1ABD"}, {"comment", "later"}, {"lotw_rcvd", "N"}} << 1;
    }

    void mergeKeepsHighestClockPerField()
    {
        QFETCH(Pushes, pushes);
        QFETCH(bool, deleted);
        QFETCH(Fields, fields);
        QFETCH(int, numbers);
        QString error;
        PgConnection &alice = as("alice");
        const std::optional<qint64> logbook =
            serverapi::joinLogbook(alice, "merge: " + QString(QTest::currentDataTag()), &error);
        QVERIFY2(logbook, qPrintable(error));

        const QString uuid = newUuid();
        qint64 last = 0;
        for (QList<QsoChange> changes : pushes) {
            for (QsoChange &change : changes)
                change.uuid = uuid;
            const std::optional<qint64> pushed = pushTo(alice, *logbook, batchOf(changes), &error);
            QVERIFY2(pushed, qPrintable(error));
            QVERIFY(*pushed >= last);
            last = *pushed;
        }
        QCOMPARE(last, numbers);

        const std::optional<PullPage> page = pullAll(alice, *logbook, 0, &error);
        QVERIFY2(page, qPrintable(error));
        QCOMPARE(page->qsos.size(), 1);
        const PulledQso &qso = page->qsos.first();
        QCOMPARE(qso.uuid, uuid);
        QCOMPARE(qso.seq, numbers);
        QCOMPARE(qso.deleted, deleted);
        QCOMPARE(qso.fields, fields);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            QCOMPARE(qso.fields.value(it.key()).isNull(), it.value().isNull());
    }

    void slowCommitIsNeverPassedByAPull()
    {
        // Device X pushes inside a transaction that stays open; device Y pushes meanwhile and a
        // third device pulls. Had Y's rows become visible with numbers above X's, the puller's
        // cursor would pass X's rows before they commit, and it would never see them.
        QString error;
        PgConnection slow;
        QVERIFY(open(slow, "alice"));
        PgConnection &reader = as("bob");
        const std::optional<PullPage> start = pullAll(reader, m_club, 0, &error);
        QVERIFY2(start, qPrintable(error));
        const qint64 cursor = start->lastSeq;

        const QStringList slowUuids{newUuid(), newUuid(), newUuid()};
        QList<QsoChange> slowChanges;
        for (const QString &uuid : slowUuids)
            slowChanges.append({uuid, clock(500), false, {{"call", "OH2SLOW"}}});
        QVERIFY(slow.exec("BEGIN").ok);
        const std::optional<qint64> slowLast = pushTo(slow, m_club, batchOf(slowChanges), &error);
        QVERIFY2(slowLast, qPrintable(error));

        const QString fastUuid = newUuid();
        std::optional<qint64> fastLast;
        QString fastError;
        std::unique_ptr<QThread> fast(QThread::create([&] {
            PgConnection connection;
            if (!open(connection, "bob"))
                return;
            const PushBatch batch = batchOf({{fastUuid, clock(600), false, {{"call", "OH2FAST"}}}});
            fastLast = pushTo(connection, m_club, batch, &fastError);
        }));
        fast->start();
        // Y waits for the logbook's lock that X holds.
        QTRY_VERIFY_WITH_TIMEOUT(
            !as({}).exec("SELECT 1 FROM pg_locks WHERE NOT granted").rows.isEmpty(), 10'000);

        const std::optional<PullPage> during = pullAll(reader, m_club, cursor, &error);
        QVERIFY2(during, qPrintable(error));
        QVERIFY(during->lastSeq < *slowLast - 2);
        QVERIFY(during->qsos.isEmpty());
        QVERIFY(!fast->isFinished());

        QVERIFY(slow.exec("COMMIT").ok);
        QVERIFY(fast->wait(10'000));
        QVERIFY2(fastLast, qPrintable(fastError));
        QCOMPARE(*fastLast, *slowLast + 1);

        const std::optional<PullPage> after = pullAll(reader, m_club, during->lastSeq, &error);
        QVERIFY2(after, qPrintable(error));
        QStringList uuids;
        for (const PulledQso &qso : after->qsos)
            uuids.append(qso.uuid);
        QCOMPARE(uuids.size(), 4);
        QCOMPARE(uuids.last(), fastUuid);
        for (const QString &uuid : slowUuids)
            QVERIFY(uuids.contains(uuid));
    }

    void pullPagesInOrder()
    {
        QString error;
        PgConnection &alice = as("alice");
        const std::optional<qint64> logbook = serverapi::joinLogbook(alice, "paging", &error);
        QVERIFY2(logbook, qPrintable(error));
        QList<QsoChange> qsos;
        for (int i = 0; i < 25; ++i)
            qsos.append({newUuid(), clock(100), false, {{"call", QString("DL%1AA").arg(i)}}});
        const QList<PrefChange> prefs{{"MyCall", "DL0AA", clock(100)},
                                      {"MyGrid", "JO31", clock(100)}};
        QCOMPARE(pushTo(alice, *logbook, batchOf(qsos, prefs), &error), 27);

        QList<qint64> seqs;
        QList<int> pageSizes;
        PullPage page;
        do {
            const std::optional<PullPage> next =
                serverapi::pull(alice, *logbook, page.lastSeq, 10, &error);
            QVERIFY2(next, qPrintable(error));
            page = *next;
            pageSizes.append(int(page.qsos.size() + page.prefs.size()));
            for (const PulledQso &qso : page.qsos)
                seqs.append(qso.seq);
            for (const PulledPref &pref : page.prefs)
                seqs.append(pref.seq);
        } while (page.more);
        QCOMPARE(pageSizes, (QList<int>{10, 10, 7}));
        std::sort(seqs.begin(), seqs.end());
        QList<qint64> expected(27);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(seqs, expected);

        // A QSO changed again moves behind the cursor's end, once.
        qsos.first().hlc = clock(200);
        qsos.first().fields = {{"comment", "again"}};
        QCOMPARE(pushTo(alice, *logbook, batchOf({qsos.first()}), &error), 28);
        const std::optional<PullPage> again = serverapi::pull(alice, *logbook, 27, 10, &error);
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(again->qsos.size(), 1);
        QCOMPARE(again->qsos.first().uuid, qsos.first().uuid);
        QCOMPARE(again->qsos.first().fields.value("call"), "DL0AA");
        QCOMPARE(again->lastSeq, 28);
        QVERIFY(!again->more);
    }

    void hostilePullRowsAreRefused_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<qint64>("cursor");
        QTest::addColumn<bool>("accepted");

        const QString uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
        const QString hlc = clock(1);
        const QString fields = R"({"call":"K1ABC","comment":null,"note":""})";
        const auto qso = [&](const QString &seq, const QString &key, const QString &deleted,
                             const QString &data, const QString &clockText,
                             const QString &clocks = "{}") {
            return QStringList{seq, "qso", key, deleted, data, clockText, clockText, clocks};
        };
        const auto pref = [&](const QString &key, const QString &deleted, const QString &data) {
            return QStringList{"5", "pref", key, deleted, data, hlc, hlc, "{}"};
        };

        QTest::newRow("a QSO") << qso("5", uuid, "f", fields, hlc) << 0LL << true;
        QTest::newRow("a deletion") << qso("5", uuid, "t", "{}", hlc) << 0LL << true;
        QTest::newRow("a setting of NULL")
            << pref("MyCall", "f", R"({"value":null})") << 0LL << true;

        QTest::newRow("a column short") << qso("5", uuid, "f", fields, hlc).mid(1) << 0LL << false;
        QTest::newRow("number not a number") << qso("5a", uuid, "f", fields, hlc) << 0LL << false;
        QTest::newRow("number zero") << qso("0", uuid, "f", fields, hlc) << 0LL << false;
        QTest::newRow("number at the cursor") << qso("5", uuid, "f", fields, hlc) << 5LL << false;
        QTest::newRow("unknown kind")
            << QStringList{"5", "contact", uuid, "f", fields, hlc, hlc, "{}"} << 0LL << false;
        QTest::newRow("uuid not a uuid")
            << qso("5", "not-a-uuid", "f", fields, hlc) << 0LL << false;
        QTest::newRow("deleted NULL") << qso("5", uuid, QString(), fields, hlc) << 0LL << false;
        QTest::newRow("clock empty") << qso("5", uuid, "f", fields, "") << 0LL << false;
        // Compared with the device's own changes: a reading that is none would win or lose at
        // random.
        QTest::newRow("clock not a reading") << qso("5", uuid, "f", fields, "~") << 0LL << false;
        QTest::newRow("a field's clock not a reading")
            << qso("5", uuid, "f", fields, hlc, R"({"call":"zzz"})") << 0LL << false;
        QTest::newRow("clocks an array") << qso("5", uuid, "f", fields, hlc, "[]") << 0LL << false;
        QTest::newRow("data cut off") << qso("5", uuid, "f", "{\"call\":\"K1", hlc) << 0LL << false;
        QTest::newRow("data an array") << qso("5", uuid, "f", R"(["K1ABC"])", hlc) << 0LL << false;
        QTest::newRow("value a number")
            << qso("5", uuid, "f", R"({"freq":14.1})", hlc) << 0LL << false;
        QTest::newRow("setting without a value") << pref("MyCall", "f", "{}") << 0LL << false;
        QTest::newRow("setting deleted") << pref("MyCall", "t", R"({"value":"x"})") << 0LL << false;
    }

    void hostilePullRowsAreRefused()
    {
        QFETCH(QStringList, row);
        QFETCH(qint64, cursor);
        QFETCH(bool, accepted);
        PullPage page;
        page.lastSeq = cursor;
        QCOMPARE(serverapi::decodePullRow(row, page), accepted);
        QCOMPARE(page.qsos.size() + page.prefs.size(), accepted ? 1 : 0);
        QCOMPARE(page.lastSeq, accepted ? row.first().toLongLong() : cursor);
        if (accepted && !page.qsos.isEmpty() && !page.qsos.first().deleted) {
            const Fields &fields = page.qsos.first().fields;
            QCOMPARE(fields.size(), 3);
            QVERIFY(fields.value("comment").isNull());
            QVERIFY(!fields.value("note").isNull());
            QVERIFY(fields.value("note").isEmpty());
        }
    }

    void tlsUnlessLocal_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("tls");

        QTest::newRow("remote URL") << "postgresql://alice@logs.example.org/club" << true << true;
        QTest::newRow("remote key=value") << "host=logs.example.org dbname=club" << true << true;
        QTest::newRow("looks local but is not")
            << "postgresql://localhost.example.org/club" << true << true;
        QTest::newRow("one remote among local hosts")
            << "postgresql://localhost,logs.example.org/club" << true << true;
        QTest::newRow("remote hostaddr wins over a local name")
            << "host=localhost hostaddr=192.0.2.7 dbname=club" << true << true;
        QTest::newRow("loopback elsewhere in 127/8")
            << "host=127.4.5.6 dbname=club" << true << false;
        QTest::newRow("IPv6 loopback") << "postgresql://alice@[::1]/club" << true << false;
        QTest::newRow("socket folder in a URL")
            << "postgresql://%2Fvar%2Frun%2Fpostgresql/club" << true << false;
        QTest::newRow("default socket") << "dbname=club" << true << false;
        QTest::newRow("the user's sslmode stays")
            << "postgresql://logs.example.org/club?sslmode=disable" << true << false;
        QTest::newRow("unknown option") << "hots=logs.example.org" << false << false;
    }

    void tlsUnlessLocal()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QFETCH(bool, tls);
        QString error;
        const std::optional<QString> text = serveraddress::connectionText(address, &error);
        QCOMPARE(text.has_value(), valid);
        QCOMPARE(error.isEmpty(), valid);
        if (valid)
            QCOMPARE(text->contains("sslmode='require'"), tls);
    }

    void passwordStaysOutOfShownAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("password");

        QTest::newRow("URL user part") << "postgresql://alice:s3cr%40t@db.example.org:5432/club"
                                       << "postgresql://alice@db.example.org:5432/club"
                                       << "s3cr@t";
        QTest::newRow("URL parameter")
            << "postgresql://alice@db.example.org/club?sslmode=require&password=p%26w"
            << "postgresql://alice@db.example.org/club?sslmode=require"
            << "p&w";
        QTest::newRow("key=value") << R"(host=db.example.org password='it\'s' user=alice)"
                                   << "user='alice' host='db.example.org'"
                                   << "it's";
    }

    void passwordStaysOutOfShownAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(QString, password);
        QCOMPARE(serveraddress::withoutPassword(address), shown);
        QCOMPARE(serveraddress::password(address), password);

        // Put back in, it reaches libpq unchanged.
        const QString stored = serveraddress::withPassword(shown, "n3w p@ss'\\&?");
        QCOMPARE(serveraddress::password(stored), "n3w p@ss'\\&?");
        QCOMPARE(serveraddress::withoutPassword(stored), serveraddress::withoutPassword(shown));
        QCOMPARE(serveraddress::withPassword(shown, ""), shown);
    }

    void failuresReadAsSentences_data()
    {
        // libpq's own words for real failures, as the synced-log page shows them.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no server on the port") << "postgresql://u@127.0.0.1:1/brindlewick"
                                               << "cannot be reached";
        QTest::newRow("no such database") << "nosuchdb"
                                          << "does not exist on the server";
    }

    void failuresReadAsSentences()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        if (!address.contains(u':'))
            address = m_server.url().section(u'/', 0, -2) + u'/' + address;
        QString error;
        PgConnection connection;
        const std::optional<QString> text = serveraddress::connectionText(address, &error);
        QVERIFY2(text, qPrintable(error));
        QVERIFY(!connection.open(*text, &error));
        const QString readable = readableServerMessage(error);
        QVERIFY2(readable.contains(shown), qPrintable(error + " → " + readable));
        QVERIFY(!readable.contains(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TestSyncServer)
#include "tst_syncserver.moc"
