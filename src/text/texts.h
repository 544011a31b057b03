#pragma once
// Every text of the core a player reads, by what it means, in each language
// the game speaks. The table (texts.cpp) holds one column per language, so a
// new language is one more column and nothing else changes.
//
// The language is chosen once, at the start of a run (language.h), before
// any text is asked for; the core reads it here. Texts with values carry
// %1, %2 ... where they go, so each language puts them where its sentence
// needs them.
#include <initializer_list>
#include <string>

namespace kobanu {

enum class Language { Japanese, English };
inline constexpr int LanguageCount = 2;

enum class Text {
    // Reading files.
    ByteCount,
    FileMissing,
    FileCannotOpen,
    FileTooLarge,
    FolderCannotLock,
    NotAWholeNumber,
    // Pictures.
    PictureCutShort,
    PictureUnreadable,
    PictureTooLarge,
    TileSheetCutShort,
    TileSheetWrongPicture,
    TileSheetWrongSize,
    // The settings file.
    SettingsCannotRead,
    SettingsCannotWrite,
    DiskFull,
    // Record files and the kept game.
    CannotOpenFile,
    RecordTooShort,
    RecordGameOutOfRange,
    RecordCountOutOfRange,
    RecordCountOdd,
    RecordColumnOutOfRange,
    RecordRowOutOfRange,
    RecordCellOffBoard,
    RecordTileOutOfRange,
    RecordMoveDoesNotFit,
    RecordNotThisDeal,
    RecordBoardUnreadable,
    RecordPlaceOffBoard,
    RecordOfAnotherBoard,
    ResumeCountUnusable,
    ResumeTallyUnreadable,
    RecordFileFilter,
    // The difficulty catalogue and its levels.
    CatalogueCannotOpen,
    OldCatalogueUnreadable,
    CatalogueRepaired,
    LevelEasy,
    LevelMedium,
    LevelHard,
    LevelVeryHard,
    LevelImpossible,
    // Board files and the boards they hold: why one cannot be played.
    BoardNoTiles,
    BoardTooManyPlaces,
    BoardOddPlaces,
    BoardPlaceOutOfRange,
    BoardTilesOverlap,
    LayoutSizeLinesMissing,
    LayoutFirstLineUnknown,
    LayoutSizeOutOfRange,
    LayoutFileEmpty,
    LayoutTooManyRows,
    LayoutLevelRow,
    LayoutRowTooLong,
    LayoutUnexpectedCharacter,
    LayoutTileWithoutCorners,
    LayoutCornerOfNoTile,
    MapAtLine,
    MapNeverEnds,
    MapTagWithoutName,
    MapTagNeverEnds,
    MapEndTagHoldsMore,
    MapNotAnAttribute,
    MapAttributeWithoutValue,
    MapValueNotQuoted,
    MapValueNeverEnds,
    MapBadReference,
    MapAttributeTwice,
    MapEndTagOutOfPlace,
    MapSecondRoot,
    MapOutsideRoot,
    MapInsideMap,
    MapLayerOutsideMap,
    MapLayerWithoutLevel,
    MapNotATile,
    MapOutsideLayer,
    MapBadLevel,
    MapNoCoordinates,
    MapEndsNotWholeTiles,
    MapTooManyTiles,
    MapNoRoot,
    MapEndsInsideElement,
    MapNoMap,
    BoardFileUnknownFormat,
    BoardFileNotClassic,
    BoardNameTaken,
    BoardOfSourceCannotBePlayed,
    NoBoardNamed,
    BoardOfFileCannotBePlayed,
    NoMapNamed,
    // The main window.
    Starting,
    Dealing,
    ReallyQuit,
    SaveThisGame,
    DealCannotBeCleared,
    ReallyRestart,
    BoardCannotBePlayed,
    WinnableMark,
    LostMark,
    LostPosition,
    TipWinnable,
    TipLostPosition,
    TipLostDeal,
    TipJustLost,
    PairsLeft,
    Paused,
    // The demo's lines of the status line.
    DemoRunning,
    DemoStopped,
    DemoCleared,
    // Records played and saved from the main window.
    RecordSaved,
    PlayOverGame,
    // Folders the run cannot write.
    FolderCannotWrite,
    SettingsNotSaved,
    DataNotSaved,
    ResumeWaitsForFolder,
    // Statistics journal and kept game messages of the main window.
    JournalCannotWrite,
    ResumeImpossible,
    ResumeFileKeptAs,
    ResumeFileStuck,
    ResumeFileRemoved,
    ResumeCannotSave,
    ResumeCannotRemove,
    // Pictures of the main window and the settings.
    FileNotAPicture,
    PictureNote,
    InstalledPicturesUsed,
    InstalledPicturesUsedAfterNote,
    BackgroundCannotOpen,
    TileSheetCannotOpen,
    EndPictureCannotOpen,
    // The game selection.
    ByLevelCheck,
    NoGameFound,
    Winnable,
    NotWinnable,
    // The judging of other boards, in the board chooser and the game selection.
    BoardWinnableShare,
    BoardJudging,
    BoardJudgedSoFar,
    BoardNotJudged,
    BoardLevelsPending,
    // The settings dialog.
    SettingsTitle,
    RandomStartCheck,
    KeepAssistCheck,
    QuickRemovalCheck,
    ShowClockCheck,
    ResumeCheck,
    WinnableOnlyCheck,
    ShowVerdictCheck,
    LanguageCaption,
    LanguageAutomatic,
    LanguageJapanese,
    LanguageEnglish,
    LanguageNote,
    NumberOutOfRange,
    PictureFileFilter,
    FileCannotBeOpened,
    CatalogueUpdateFailed,
    ChooseTileSheet,
    ChooseEndPicture,
    // The statistics window.
    StatisticsTitle,
    Minutes,
    ResultCleared,
    ResultClearedByDemo,
    ResultStuck,
    ResultAbandoned,
    StatsTotals,
    StatsDemoClears,
    StatsStreak,
    StatsJournalUnreadable,
    StatsLinesSkipped,
    StatsNoGamesYet,
    HeaderLevel,
    HeaderPlayed,
    HeaderCleared,
    HeaderFastest,
    HeaderMedian,
    HeaderDate,
    HeaderGameNumber,
    HeaderResult,
    HeaderTime,
    HeaderTilesTaken,
    ChartCaption,

    Count
};
inline constexpr int TextCount = static_cast<int>(Text::Count);

// The language every text is given in from now on (Japanese until set).
void SetLanguage(Language language);
Language CurrentLanguage();

// The text in the current language, or in the one named.
const char* TextOf(Text text);
const char* TextIn(Text text, Language language);
// The text with %1, %2 ... replaced by values, in order.
std::string Say(Text text, std::initializer_list<std::string> values = {});
std::string SayIn(Text text, Language language, std::initializer_list<std::string> values = {});
// Any pattern with %1, %2 ... filled in the same way (the values are put in
// as they are: a file name need not be UTF-8, and its own % signs stay).
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> values);

} // namespace kobanu
