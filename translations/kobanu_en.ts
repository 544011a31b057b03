<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AboutWindow</name>
    <message>
        <source>バージョン</source>
        <translation>About Kobanu</translation>
    </message>
    <message>
        <source>Kobanu 開発チーム</source>
        <translation>The Kobanu developers</translation>
    </message>
    <message>
        <source>牌を２枚ずつ取って盤を空にする一人遊び</source>
        <translation>Clear the board, taking the tiles in pairs</translation>
    </message>
</context>
<context>
    <name>BoardChooserWindow</name>
    <message>
        <source>盤の選択</source>
        <translation>Choose a Board</translation>
    </message>
    <message>
        <source>盤</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>牌の数</source>
        <translation>Tiles</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>遊べません: %1</source>
        <translation>Cannot be played: %1</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Deals</translation>
    </message>
</context>
<context>
    <name>GameOverWindow</name>
    <message>
        <source>おわり</source>
        <translation>Game Over</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>別の配置で開始</source>
        <translation>New Deal</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>終了する</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>クリア可能な局面まで戻す</source>
        <translation>Back to Winnable Position</translation>
    </message>
</context>
<context>
    <name>GameSelectWindow</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Kobanu ヘルプ</source>
        <translation>Kobanu Help</translation>
    </message>
    <message>
        <source>&lt;p&gt;ヘルプファイルが見つかりません: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help pages cannot be found: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>新ゲーム開始</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>牌を１つ戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>戻した牌を取り直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>クリア可能な局面まで戻す</source>
        <translation>Back to Winnable Position</translation>
    </message>
    <message>
        <source>最初からやり直す&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>Restart Deal</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>安全なヒント</source>
        <translation>Safe Hint</translation>
    </message>
    <message>
        <source>ちょっとお助け</source>
        <translation>Assist</translation>
    </message>
    <message>
        <source>デモ（解き方を見る）</source>
        <translation>Demo (Show a Solution)</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>記録(&amp;R)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>バージョン表示</source>
        <translation>About Kobanu</translation>
    </message>
    <message>
        <source>ゲームの選択</source>
        <translation>Choose a Game</translation>
    </message>
    <message>
        <source>最初からやり直す</source>
        <translation>Restart Deal</translation>
    </message>
    <message>
        <source>選択のキャンセル</source>
        <translation>Cancel Selection</translation>
    </message>
    <message>
        <source>いま取れる組の数</source>
        <translation>Pairs you can take now</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>盤の選択...</source>
        <translation>Choose a Board...</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>ちょっとお待ちください</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>旧データの更新中</source>
        <translation>Updating old data</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>%1
このファイルには書き込めません。別の名前を指定してください。</source>
        <translation>%1
This file cannot be written. Please choose another name.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>難易度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>牌の画像</source>
        <translation>Tiles</translation>
    </message>
    <message>
        <source>終了画像</source>
        <translation>End Picture</translation>
    </message>
    <message>
        <source>ゲームNo.</source>
        <translation>Game No.</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>再生時の速度    (Sec/Step)</source>
        <translation>Playback speed    (Sec/Step)</translation>
    </message>
    <message>
        <source>牌の画像ファイル：</source>
        <translation>Tile picture file:</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>終了画像ファイル：</source>
        <translation>End picture file:</translation>
    </message>
</context>
<context>
    <name>StartMessage</name>
    <message>
        <source>記録ファイル %1 の場所がわかりません (起動したフォルダが削除されています)</source>
        <translation>Cannot find the record file %1 (the folder the game was started in has been removed)</translation>
    </message>
    <message>
        <source>フォルダを作成できません: %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <source>既定の画像をフォルダにコピーできません: %1</source>
        <translation>Cannot copy the default pictures into the folder %1</translation>
    </message>
    <message>
        <source>別の Kobanu がこのフォルダを使っています: %1</source>
        <translation>Another Kobanu is using the folder %1</translation>
    </message>
    <message>
        <source>フォルダに移動できません: %1</source>
        <translation>Cannot enter the folder %1</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>最近のゲーム（新しい順）</source>
        <translation>Recent games (newest first)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
