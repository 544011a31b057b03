/*
 * Holds every player-facing text of the core as a table with one row per Text key and one column
 * per Language, and hands them out by key. A compile-time check ties the table to the enum, so a
 * lookup is a plain index into Rows. The chosen language sits in one atomic that SetLanguage
 * writes and every Say or TextOf call reads when it is made. Patterns carrying %1 to %9 are filled
 * by FillIn, which both Say and SayIn go through after picking the text of the wanted language.
 */
#include "text/texts.h"

#include <array>
#include <atomic>

namespace kobanu {

namespace {

// One table row: the key it belongs to, kept only so that RowsInKeyOrder can check the row's
// place, and the text in each language.
struct Row {
    Text key;
    // Indexed by the Language value cast to int, so the columns must follow the enum's order:
    // Japanese is 0 and English is 1. A new language needs a new column in every row, because
    // LanguageCount fixes the array's length.
    std::array<const char*, LanguageCount> in; // Japanese, English
};

// The Japanese column is the game's own wording, byte for byte (spaces and
// full-width signs included): tests, records of messages and the tool's
// output compare against it.
constexpr Row Rows[] = {
    {Text::ByteCount, {"%1 バイト", "%1 bytes"}},
    {Text::FileMissing, {"ファイル %1 がありません", "The file %1 does not exist"}},
    {Text::FileCannotOpen, {"ファイル %1 が開けません", "Cannot open the file %1"}},
    {Text::FileTooLarge, {"ファイル %1 は大きすぎます (上限 %2)", "The file %1 is too large (the limit is %2)"}},
    {Text::FolderCannotLock, {"フォルダ %1 をロックできません (%2)", "Cannot lock the folder %1 (%2)"}},
    {Text::NotAWholeNumber, {"'%1' は整数ではありません.", "'%1' is not a whole number."}},

    {Text::PictureCutShort, {"画像ファイルが途中で切れています", "The picture file is cut short"}},
    {Text::PictureUnreadable, {"画像ファイルとして読めません", "Not a picture file that can be read"}},
    {Text::PictureTooLarge, {"画像が大きすぎます (%1 × %2)", "The picture is too large (%1 × %2)"}},
    {Text::TileSheetCutShort,
     {"牌の画像ファイルが途中で切れています (%1 / %2 バイト)", "The tile picture file is cut short (%1 / %2 bytes)"}},
    {Text::TileSheetWrongPicture,
     {"牌の画像は %1 の画像でなければなりません (%2)", "The tile picture must measure %1 pixels (%2)"}},
    {Text::TileSheetWrongSize,
     {"牌の画像は %1 の画像でなければなりません (この画像は %2 × %3)",
      "The tile picture must measure %1 pixels (this one is %2 × %3)"}},

    {Text::SettingsCannotRead, {"設定ファイル %1 が読めません: %2", "Cannot read the settings file %1: %2"}},
    {Text::SettingsCannotWrite, {"設定ファイル %1 に書き込めません", "Cannot write the settings file %1"}},
    {Text::DiskFull, {"ディスクがいっぱいです", "the disk is full"}},

    {Text::CannotOpenFile, {"ファイルが開けません", "Cannot open the file"}},
    {Text::RecordTooShort, {"記録ファイルが短すぎます (%1 バイト)", "The record file is too short (%1 bytes)"}},
    {Text::RecordGameOutOfRange,
     {"記録ファイルのゲーム番号 %1 は範囲外です", "The game number %1 in the record file is out of range"}},
    {Text::RecordCountOutOfRange,
     {"記録ファイルの取った牌の数 %1 は範囲外です", "The number of tiles taken in the record file, %1, is out of range"}},
    {Text::RecordCountOdd,
     {"記録ファイルの取った牌の数 %1 が奇数です", "The number of tiles taken in the record file, %1, is odd"}},
    {Text::RecordColumnOutOfRange,
     {"記録ファイルの %1 番目の記録の列 %2 は範囲外です", "Move %1 of the record file: column %2 is out of range"}},
    {Text::RecordRowOutOfRange,
     {"記録ファイルの %1 番目の記録の行 %2 は範囲外です", "Move %1 of the record file: row %2 is out of range"}},
    {Text::RecordCellOffBoard,
     {"記録ファイルの %1 番目の記録の位置 (列 %2, 行 %3) は盤の外です",
      "Move %1 of the record file: the place (column %2, row %3) is off the board"}},
    {Text::RecordTileOutOfRange,
     {"記録ファイルの %1 番目の記録の牌番号 %2 は範囲外です",
      "Move %1 of the record file: tile number %2 is out of range"}},
    {Text::RecordMoveDoesNotFit, {"記録の %1 手目がこの配置に合いません", "Move %1 of the record does not fit this deal"}},
    {Text::RecordNotThisDeal,
     {"記録のゲーム番号 %1 はこの配置のゲームではありません", "The record's game number %1 is not the game of this deal"}},
    {Text::RecordBoardUnreadable,
     {"記録ファイルの盤の記述が読めません", "Cannot read the board the record file describes"}},
    {Text::RecordPlaceOffBoard,
     {"記録ファイルの %1 番目の記録の位置 %2 は盤の外です", "Move %1 of the record file: place %2 is off the board"}},
    {Text::RecordOfAnotherBoard,
     {"この記録は別の盤 (%1) のものです", "This record is of another board (%1)"}},
    {Text::ResumeCountUnusable,
     {"再開するゲームの取った牌の数 %1 は再開できる数ではありません",
      "The unfinished game cannot be resumed with %1 tiles taken"}},
    {Text::ResumeTallyUnreadable,
     {"再開するゲームの時間と回数の行が読めません（別の版のファイルか、壊れています）",
      "Cannot read the time and counts of the unfinished game (the file is from another version, or damaged)"}},
    {Text::RecordFileFilter, {"記録 file|*.rcd|全てのファイル(*.*)|*.*", "Game records|*.rcd|All files (*.*)|*.*"}},

    {Text::CatalogueCannotOpen,
     {"難易度のファイル %1 が開けません。このファイルはそのままにし、難易度は保存しません",
      "Cannot open the difficulty file %1. It is left as it is, and ratings will not be saved"}},
    {Text::OldCatalogueUnreadable,
     {"旧データ %1 が読めません (%2)。このファイルはそのまま残します",
      "Cannot read the old data %1 (%2). The file is left as it is"}},
    {Text::CatalogueRepaired,
     {"難易度のファイル %1 が壊れていたので直しました。元のファイルは %2 に残してあります",
      "The difficulty file %1 was damaged and has been repaired. The damaged file is kept as %2"}},
    {Text::LevelEasy, {"簡単", "Easy"}},
    {Text::LevelMedium, {"そこそこ", "Medium"}},
    {Text::LevelHard, {"やや難問", "Hard"}},
    {Text::LevelVeryHard, {"超難問", "Very hard"}},
    {Text::LevelImpossible, {"不可能", "Impossible"}},

    {Text::BoardNoTiles, {"牌がひとつもありません", "it has no tiles"}},
    {Text::BoardTooManyPlaces, {"牌の場所が %1 あり、一組の牌 %2 枚より多くなっています", "it has %1 places, more than the %2 tiles of one set"}},
    {Text::BoardOddPlaces, {"牌の場所の数 (%1) が奇数なので、対にならない牌が残ります", "it has an odd number of places (%1), so a tile would stay unpaired"}},
    {Text::BoardPlaceOutOfRange, {"範囲の外に牌があります (%1, %2, %3)", "a tile lies out of range at (%1, %2, %3)"}},
    {Text::BoardTilesOverlap, {"段 %1 の二つの牌が (%2, %3) と (%4, %5) で重なっています", "two tiles of level %1 lie on each other at (%2, %3) and (%4, %5)"}},
    {Text::LayoutSizeLinesMissing, {"大きさの行 (w, h, d) がありません", "its size lines (w, h and d) are missing"}},
    {Text::LayoutFirstLineUnknown, {"最初の行が kmahjongg-layout-v1.0 でも -v1.1 でもありません", "its first line is not kmahjongg-layout-v1.0 or -v1.1"}},
    {Text::LayoutSizeOutOfRange, {"大きさ %1 x %2 x %3 が範囲の外です", "its size %1 x %2 x %3 is out of range"}},
    {Text::LayoutFileEmpty, {"ファイルが空です", "the file is empty"}},
    {Text::LayoutTooManyRows, {"行が %1 段 x %2 行より多くあります", "it has more rows than %1 levels of %2"}},
    {Text::LayoutLevelRow, {"%1 段目 %2 行目", "level %1, row %2"}},
    {Text::LayoutRowTooLong, {"%1が幅 %2 より長くなっています", "%1 is longer than the width %2"}},
    {Text::LayoutUnexpectedCharacter, {"%1 %2 文字目: 使えない文字 '%3'", "%1, column %2: unexpected character '%3'"}},
    {Text::LayoutTileWithoutCorners, {"%1 %2 文字目: 角 2, 3, 4 のそろわない牌", "%1, column %2: a tile without its corners 2, 3, 4"}},
    {Text::LayoutCornerOfNoTile, {"%1 %2 文字目: どの牌のものでもない角", "%1, column %2: a corner of no tile"}},
    {Text::MapAtLine, {"%1 行目: %2", "line %1: %2"}},
    {Text::MapNeverEnds, {"%1 が閉じていません", "a %1 that never ends"}},
    {Text::MapTagWithoutName, {"名前のないタグ", "a tag without a name"}},
    {Text::MapTagNeverEnds, {"タグ <%1> が閉じていません", "the tag <%1> never ends"}},
    {Text::MapEndTagHoldsMore, {"終了タグ </%1> に名前のほかのものがあります", "the end tag </%1> holds more than its name"}},
    {Text::MapNotAnAttribute, {"タグ <%1> に属性でないものがあります", "the tag <%1> has something that is no attribute"}},
    {Text::MapAttributeWithoutValue, {"属性 %1 に値がありません", "the attribute %1 has no value"}},
    {Text::MapValueNotQuoted, {"%1 の値が引用符で囲まれていません", "the value of %1 is not quoted"}},
    {Text::MapValueNeverEnds, {"%1 の値が閉じていません", "the value of %1 never ends"}},
    {Text::MapBadReference, {"%1 の値に正しくない参照があります", "the value of %1 has a bad reference"}},
    {Text::MapAttributeTwice, {"属性 %1 が二度あります", "the attribute %1 twice"}},
    {Text::MapEndTagOutOfPlace, {"</%1> の位置が違います", "</%1> out of place"}},
    {Text::MapSecondRoot, {"二つ目の <mahjongg>", "a second <mahjongg>"}},
    {Text::MapOutsideRoot, {"<mahjongg> の外の <%1>", "<%1> outside <mahjongg>"}},
    {Text::MapInsideMap, {"<map> の中の <map>", "a <map> inside a <map>"}},
    {Text::MapLayerOutsideMap, {"<map> の外の <layer>", "a <layer> outside a <map>"}},
    {Text::MapLayerWithoutLevel, {"段 z (0 から %1) のない <layer>", "a <layer> without a level z from 0 to %1"}},
    {Text::MapNotATile, {"<%1> は tile, row, column, block のどれでもありません", "<%1> is no tile, row, column or block"}},
    {Text::MapOutsideLayer, {"<layer> の外の <%1>", "<%1> outside a <layer>"}},
    {Text::MapBadLevel, {"段 z の正しくない <%1>", "<%1> with a bad level z"}},
    {Text::MapNoCoordinates, {"<%1> に牌単位 (整数か半分) の座標がありません", "<%1> without its coordinates in whole or half tiles"}},
    {Text::MapEndsNotWholeTiles, {"<%1> の両端が順に牌の整数個ぶん離れていません", "<%1> whose ends are not whole tiles apart in order"}},
    {Text::MapTooManyTiles, {"牌が %1 枚を超えています", "more than %1 tiles"}},
    {Text::MapNoRoot, {"<mahjongg> 要素がありません", "no <mahjongg> element"}},
    {Text::MapEndsInsideElement, {"要素の途中でファイルが終わっています", "the file ends inside an element"}},
    {Text::MapNoMap, {"ファイルに <map> がありません", "no <map> in the file"}},
    {Text::BoardFileUnknownFormat, {"KMahjongg の配置ファイルでも GNOME Mahjongg のマップファイルでもありません", "neither a KMahjongg layout nor a GNOME Mahjongg map"}},
    {Text::BoardFileNotClassic, {"ゲームのファイル %1 が元の盤と違います", "the game's file %1 differs from the classic board"}},
    {Text::BoardNameTaken, {"名前 %1 は先の盤が使っています", "the name %1 is taken by an earlier board"}},
    {Text::BoardOfSourceCannotBePlayed, {"盤 %1 (%2) では遊べません: %3", "the board %1 (%2) cannot be played: %3"}},
    {Text::NoBoardNamed, {"%1 という盤もファイルもありません", "no board or file named %1"}},
    {Text::BoardOfFileCannotBePlayed, {"%2 の盤 %1 では遊べません: %3", "the board %1 of %2 cannot be played: %3"}},
    {Text::NoMapNamed, {"%2 に %1 というマップがありません", "no map named %1 in %2"}},
    {Text::Starting, {"起動中．．．", "Starting..."}},
    {Text::Dealing, {"牌の配置中 ...", "Dealing the tiles..."}},
    {Text::ReallyQuit, {"      終了しますか？", "Quit Kobanu?"}},
    {Text::SaveThisGame, {"このゲームの結果を保存しますか？", "Save the result of this game?"}},
    {Text::DealCannotBeCleared, {"この面はクリア不可能です", "This deal cannot be won"}},
    {Text::ReallyRestart, {"     やり直しますか?", "Start this deal over?"}},
    {Text::BoardCannotBePlayed, {"この盤では遊べません: %1", "This board cannot be played: %1"}},
    {Text::WinnableMark, {"○ クリア可能", "○ Winnable"}},
    // The lost mark is a warning sign, never a cross: the cancel button
    // beside it is a red cross already.
    {Text::LostMark, {"▲ クリア不可能", "▲ Lost"}},
    {Text::LostPosition, {"この局面からはクリアできません", "This position can no longer be won"}},
    {Text::TipWinnable, {"この局面からクリアできます", "This position can still be won"}},
    {Text::TipLostPosition,
     {"この局面からはクリアできません。\n「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます",
      "This position can no longer be won.\n\"Back to Winnable Position\" (Ctrl+Shift+B) takes you back"}},
    {Text::TipLostDeal, {"この面は最初からクリアできません", "This deal cannot be won from the start"}},
    {Text::TipJustLost,
     {"いま取った組で、クリアできなくなりました。\n「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます",
      "The pair you just took lost the game.\n\"Back to Winnable Position\" (Ctrl+Shift+B) takes you back"}},
    {Text::PairsLeft, {"組 %1", "Pairs %1"}},
    {Text::Paused, {"一時停止中", "Paused"}},
    // Each fits the status line in its font, as the other lines do.
    {Text::DemoRunning, {"デモ中: STOPで止まる", "Demo: STOP to end it"}},
    {Text::DemoStopped, {"デモ停止: PLAYで再開", "Demo: PLAY to resume"}},
    {Text::DemoCleared, {"デモが全部取りました", "Demo: board cleared"}},
    {Text::RecordSaved, {"記録を保存しました:\n%1", "Game record saved:\n%1"}},
    {Text::PlayOverGame, {"ゲームの途中です。記録を再生しますか?", "A game is in progress. Play the record instead?"}},
    {Text::FolderCannotWrite, {"フォルダ %1 に書き込めません (%2)", "Cannot write to the folder %1 (%2)"}},
    {Text::SettingsNotSaved, {"設定は保存されません", "The settings will not be saved"}},
    {Text::DataNotSaved,
     {"統計・難易度の記録・中断したゲームは保存されません",
      "Statistics, difficulty ratings and unfinished games will not be saved"}},
    {Text::ResumeWaitsForFolder,
     {"前回のゲームは、フォルダに書き込めるようになってから再開します",
      "The last game will be resumed once the folder can be written to"}},

    {Text::JournalCannotWrite, {"統計ファイル %1 に書き込めません", "Cannot write the statistics file %1"}},
    {Text::ResumeImpossible, {"前回のゲームを再開できません：%1", "Cannot resume the last game: %1"}},
    {Text::ResumeFileKeptAs, {"ファイルは %1 として残しました", "The file was kept as %1"}},
    {Text::ResumeFileStuck, {"ファイル %1 を移動も削除もできません", "The file %1 can be neither moved nor removed"}},
    {Text::ResumeFileRemoved, {"ファイルは削除しました", "The file was removed"}},
    {Text::ResumeCannotSave, {"中断したゲームを保存できません：%1", "Cannot save the unfinished game: %1"}},
    {Text::ResumeCannotRemove,
     {"中断したゲームのファイルを削除できません：%1", "Cannot remove the file of the unfinished game: %1"}},

    {Text::FileNotAPicture, {"ファイル %1 は画像として読めません", "The file %1 cannot be read as a picture"}},
    {Text::PictureNote, {"%1：%2", "%1: %2"}},
    {Text::InstalledPicturesUsed,
     {"既定の画像ファイルが使えないため、インストールされた画像を使います",
      "The default pictures cannot be used, so the installed ones are used instead"}},
    {Text::InstalledPicturesUsedAfterNote, {"インストールされた画像を使います。", "The installed pictures are used instead."}},
    {Text::BackgroundCannotOpen, {"背景画像ファイルが開けません", "Cannot open the background picture"}},
    {Text::TileSheetCannotOpen, {"牌のimageファイルが開けません", "Cannot open the tile picture"}},
    {Text::EndPictureCannotOpen, {"終了画像ファイルが開けません", "Cannot open the end picture"}},

    {Text::ByLevelCheck, {"難易度ごとに選択する", "Choose by level"}},
    {Text::NoGameFound, {"該当なし:", "None:"}},
    {Text::Winnable, {"クリア可能", "Winnable"}},
    {Text::NotWinnable, {"クリア不可能", "Cannot be won"}},
    // Short: a column of the chooser, and the game selection's check box.
    {Text::BoardWinnableShare, {"勝てる配牌 %1%", "Winnable deals %1%"}},
    {Text::BoardJudging, {"判定中 %1%", "Judging: %1% done"}},
    {Text::BoardJudgedSoFar, {"%1% まで判定済み", "%1% judged so far"}},
    {Text::BoardNotJudged, {"未判定", "Not judged yet"}},
    {Text::BoardLevelsPending, {"難易度を判定中 %1%", "Rating levels: %1%"}},

    {Text::SettingsTitle, {"設定", "Settings"}},
    {Text::RandomStartCheck, {"起動時にGame Noをランダムに選ぶ", "Random Game No. at start"}},
    {Text::KeepAssistCheck, {"ちょっとお助けを１ゲーム毎にクリアしない", "Keep Assist on for the next game"}},
    {Text::QuickRemovalCheck, {"同じ牌を２つ選ぶとすぐに取り除く", "Remove a pair as soon as it is chosen"}},
    {Text::ShowClockCheck, {"経過時間を表示する", "Show the time played"}},
    {Text::ResumeCheck, {"終了時のゲームを次の起動で続ける", "Continue an unfinished game next time"}},
    {Text::WinnableOnlyCheck, {"クリアできるゲームだけを選ぶ", "Deal only games that can be won"}},
    {Text::ShowVerdictCheck, {"クリアできるかどうかを表示する", "Show whether the game can be won"}},
    {Text::LanguageCaption, {"言語", "Language"}},
    {Text::LanguageAutomatic, {"自動", "Automatic"}},
    // Each language by its own name, whatever the language of the run.
    {Text::LanguageJapanese, {"日本語", "日本語"}},
    {Text::LanguageEnglish, {"English", "English"}},
    {Text::LanguageNote, {"次の起動から切り替わります", "Takes effect at the next start"}},
    {Text::NumberOutOfRange, {"範囲外の数値です", "The number is out of range"}},
    {Text::PictureFileFilter, {"BMPファイル|*.bmp|全てのファイル|*.*", "BMP pictures|*.bmp|All files|*.*"}},
    {Text::FileCannotBeOpened, {"ファイル %1 は開けません", "Cannot open the file %1"}},
    {Text::CatalogueUpdateFailed, {"難易度データの更新に失敗しました", "Could not update the difficulty ratings"}},
    {Text::ChooseTileSheet, {"牌の画像入力", "Choose Tile Picture"}},
    {Text::ChooseEndPicture, {"終了画像入力", "Choose End Picture"}},

    {Text::StatisticsTitle, {"統計", "Statistics"}},
    {Text::Minutes, {"%1 分", "%1 min"}},
    {Text::ResultCleared, {"クリア", "Won"}},
    {Text::ResultClearedByDemo, {"クリア（デモ）", "Won (demo)"}},
    {Text::ResultStuck, {"手詰まり", "Stuck"}},
    {Text::ResultAbandoned, {"中断", "Abandoned"}},
    {Text::StatsTotals,
     {"遊んだ面 %1　クリア %2（%3%）　手詰まり %4　中断 %5",
      "Played %1    Won %2 (%3%)    Stuck %4    Abandoned %5"}},
    {Text::StatsDemoClears, {"　デモでクリア %1", "    Won by the demo %1"}},
    {Text::StatsStreak, {"連続クリア：現在 %1　最高 %2", "Winning streak: current %1    best %2"}},
    {Text::StatsJournalUnreadable, {"統計ファイルが読めません", "Cannot read the statistics file"}},
    {Text::StatsLinesSkipped, {"読めない行 %1 行を飛ばしました", "Skipped %1 unreadable lines"}},
    {Text::StatsNoGamesYet, {"まだ記録がありません", "No games played yet"}},
    {Text::HeaderLevel, {"レベル", "Level"}},
    {Text::HeaderPlayed, {"遊んだ面", "Played"}},
    {Text::HeaderCleared, {"クリア", "Won"}},
    {Text::HeaderFastest, {"最速", "Fastest"}},
    {Text::HeaderMedian, {"中央値", "Median"}},
    {Text::HeaderDate, {"日時", "Date"}},
    {Text::HeaderGameNumber, {"ゲームNo.", "Game No."}},
    {Text::HeaderResult, {"結果", "Result"}},
    {Text::HeaderTime, {"時間", "Time"}},
    {Text::HeaderTilesTaken, {"取った牌", "Tiles"}},
    {Text::ChartCaption,
     {"最近 %1 面の時間（上端 %2、線は %3ごと）", "Time of the last %1 games (top %2, a line every %3)"}},
};

// Each row stands at its key's place, so a text is found by indexing and a
// key without a row fails to build.
constexpr bool RowsInKeyOrder() {
    // A table with one row too many or too few can never match the enum, so the check stops here
    // before looking at any key.
    if (std::size(Rows) != std::size_t(TextCount)) return false;
    // Each row's key must equal its index. For example, the row at index 0 must be ByteCount and
    // the row at index 1 FileMissing, so that TextIn can use Rows[i] without searching.
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        if (static_cast<std::size_t>(Rows[i].key) != i) return false;
    return true;
}
// A Text value added without a row, or a row placed out of order, stops the build here instead of
// showing the wrong message when the game runs.
static_assert(RowsInKeyOrder(), "every Text has one row, in the order of the enum");

// Shared by every thread that asks for a text. It starts as Japanese, so anything read before
// SetLanguage is called comes out in Japanese.
std::atomic<Language> current{Language::Japanese};

} // namespace

// Relaxed order is enough because only the value itself is handed over: Rows is constexpr, and no
// other data has to be seen together with the store.
void SetLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

// Reads the language at the moment of the call, so a text fetched before a SetLanguage keeps the
// language it was fetched in.
Language CurrentLanguage() { return current.load(std::memory_order_relaxed); }

// Gives back a pointer into the static table, valid for the whole run. The language indexes the
// column directly, so it must be one of the enum's values.
const char* TextIn(Text text, Language language) {
    const int i = static_cast<int>(text);
    // A key outside the table, such as Text::Count cast back from an int, gives an empty string
    // instead of reading past Rows.
    if (i < 0 || i >= TextCount) return "";
    return Rows[i].in[static_cast<int>(language)];
}

// Takes the language once per call. Two calls around a SetLanguage may therefore give texts in
// different languages.
const char* TextOf(Text text) { return TextIn(text, CurrentLanguage()); }

// The pattern is copied into a std::string for FillIn. Since SayIn names the language, its result
// does not depend on the one set by SetLanguage.
std::string SayIn(Text text, Language language, std::initializer_list<std::string> values) {
    return FillIn(TextIn(text, language), values);
}

// Walks the pattern byte by byte and copies each byte to the output, except where it finds a
// marker it can fill. A marker is a % followed by a digit from 1 to 9. It is replaced by the value
// at that digit minus one, so only nine values can ever be placed. Markers may stand in any order
// and may repeat: the pattern "%2 of %1" with {"a", "b"} gives "b of a".
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string out;
    // The extra 32 bytes only spare some regrowth when the values are short. The string still
    // grows as needed past this.
    out.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read after %. So "%10" means value 1 followed by the character 0. A %
        // at the end of the pattern, "%%" and "%0" are copied as they are.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // The digit becomes a zero-based index. For example, '1' gives 0 and '3' gives 2.
            const std::size_t n = std::size_t(pattern[i + 1] - '1');
            // A marker with no value to match, such as %3 when only two values are given, is left
            // in the output as written. "組 %1" with {} stays "組 %1".
            if (n < values.size()) {
                // The value is added as it is and is never scanned again. So a % inside a file
                // name, as in a value "50%1", is not read as a marker.
                out += *(values.begin() + n);
                // Steps past the digit, because the loop's own increment then moves beyond the
                // marker. The % and its digit are both used up.
                ++i;
                continue;
            }
        }
        // Bytes of Japanese text in UTF-8 are all 0x80 or above and never equal '%', so multi-byte
        // characters pass through whole and are never split by a marker test.
        out += c;
    }
    return out;
}

// Uses the language current at the call. For example, Say(Text::PairsLeft, {"12"}) gives "組 12"
// under Japanese and "Pairs 12" under English.
std::string Say(Text text, std::initializer_list<std::string> values) {
    return SayIn(text, CurrentLanguage(), values);
}

} // namespace kobanu
