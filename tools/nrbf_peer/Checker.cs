// The .NET side of the save-file peer test. Built with Mono's mcs as Orvane.exe, so the record
// classes below are "Orvane.SaveGame", ... in the library "Orvane, Version=0.0.0.0,
// Culture=neutral, PublicKeyToken=null", the names our writer uses.
//
//   mono Orvane.exe dump <file.save> <out.txt>   reads a save file, prints its fields
//   mono Orvane.exe make <file.save> <out.txt>   writes a populated record, prints its fields
//
// The printed text is the same as tests/profiles/save_game_testing.h prints for a record
// (tables in key order, floats as their bits, target lists numbered by object identity).

using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Orvane
{
    public enum GameWorldID { None = 0, dino = 100, dinodeux = 101, dinotrois = 102, dinoquatre = 103, dinocinq = 104 }
    public enum CibleDefinitionID { None = 0, dino_brachiosaure = 1000, dino_iguanodon = 1003, dino_stegosaurus = 1006, dino_trex = 1007, dino_triceratops = 1008, dino_velociraptor = 1009 }
    public enum SavePhotoType { Photo = 0, Video = 1, Quiz = 2 }
    public enum PreferencesDifficultyLevel { Easy = 0, Medium = 1, Hard = 2 }

    [Serializable]
    public class SavePhotoTarget
    {
        public CibleDefinitionID target;
        public float percentVisibleOnImage;
        public float percentVisibleBounds;
        public float centerToCameraCenterDistance;
        public SavePhotoTarget() { }
        public SavePhotoTarget(CibleDefinitionID t, float a, float b, float c) { target = t; percentVisibleOnImage = a; percentVisibleBounds = b; centerToCameraCenterDistance = c; }
    }

    [Serializable]
    public class StatsWorld
    {
        public int numberOfStartedGames;
        public int numberOfFinishedGames;
        public int numberOfFreeGames;
        public int numberOfFoundAnimals;
        public int numberOfFoundQuiz;
        public int numberOfFoundVideos;
    }

    [Serializable]
    public class SavePhotoBase
    {
        public int id;
        public SavePhotoType type = SavePhotoType.Photo;
    }

    [Serializable]
    public class SavePhoto : SavePhotoBase
    {
        public List<SavePhotoTarget> listeCiblesDansViseur = new List<SavePhotoTarget>();
        public List<SavePhotoTarget> listeAutresCibles = new List<SavePhotoTarget>();
        public CibleDefinitionID mainCible = CibleDefinitionID.None;
        public int externalPhotoID;
        public bool isVide;
        public bool isEnAttente;
        public float x;
        public float y;
    }

    [Serializable]
    public class SaveGameBase
    {
        public int userId;
        public int lastPhotoId;
        public List<int> donedMissionsList = new List<int>();
        public int photoQuality;
        public int videoQuality = 1;
        public int gameQuality = 1;
        public string languageSubtitle;
        public int numberOfAppLaunch = 1;
    }

    [Serializable]
    public class SaveGame : SaveGameBase
    {
        public string languageForInstruction;
        public string bakLanguageForInstruction;
        public string languageForName;
        public List<string> languageOrderForName = new List<string>();
        public PreferencesDifficultyLevel difficultyLevel = PreferencesDifficultyLevel.Easy;
        public string playerName;
        public int playerIconeId;
        public Hashtable unlockedComments = new Hashtable();
        public Hashtable lastWorldVariationPlayed = new Hashtable();
        public Hashtable statsWorlds = new Hashtable();
        public Hashtable isCameraUnlocked = new Hashtable();
        public Hashtable isAlbumPhotoModified = new Hashtable();
        public Hashtable isAlbumEditionUnlocked = new Hashtable();
        public Hashtable isPuzzleUnlocked = new Hashtable();
        public Hashtable albumPhotos = new Hashtable();
        public Hashtable albumPhotosEnAttente = new Hashtable();
        public List<CibleDefinitionID> unlockedTargetsList = new List<CibleDefinitionID>();
        public bool isTutoCarteDone;
    }

    public static class Checker
    {
        public static int Main(string[] args)
        {
            if (args.Length != 3) { Console.Error.WriteLine("usage: dump|make <file.save> <out.txt>"); return 2; }
            var formatter = new BinaryFormatter();
            SaveGame game;
            if (args[0] == "dump")
            {
                using (var stream = File.OpenRead(args[1])) game = (SaveGame)formatter.Deserialize(stream);
            }
            else if (args[0] == "make")
            {
                game = MakePopulated();
                using (var stream = File.Create(args[1])) formatter.Serialize(stream, game);
            }
            else { Console.Error.WriteLine("unknown mode " + args[0]); return 2; }
            File.WriteAllText(args[2], new Describer().Game(game), new UTF8Encoding(false));
            return 0;
        }

        static SavePhoto Photo(int id, SavePhotoType type, CibleDefinitionID main, List<SavePhotoTarget> viseur, bool enAttente)
        {
            var p = new SavePhoto();
            p.id = id; p.type = type; p.mainCible = main; p.listeCiblesDansViseur = viseur; p.isEnAttente = enAttente;
            if (enAttente) { p.x = 12.5f + id; p.y = -3.25f; }
            p.externalPhotoID = type == SavePhotoType.Photo ? 0 : id + 1;
            return p;
        }

        // What .NET does that our writer does not: a string object shared by two fields, lists
        // with spare capacity, the one empty array shared by empty lists, a long run of nulls,
        // tables in bucket order.
        static SaveGame MakePopulated()
        {
            var g = new SaveGame();
            g.userId = 12; g.lastPhotoId = 9; g.donedMissionsList = new List<int>(10) { 8, 6 };
            g.photoQuality = 0; g.videoQuality = 1; g.gameQuality = 2;
            string french = "fr";
            g.languageSubtitle = french; g.languageForInstruction = french; g.languageForName = french;
            g.bakLanguageForInstruction = "en";
            g.numberOfAppLaunch = 4;
            g.languageOrderForName = new List<string> { french, "en", "zh-Hans", "日本語" };
            g.difficultyLevel = PreferencesDifficultyLevel.Medium;
            g.playerName = "Léa 🦕 " + new string('b', 200);
            g.playerIconeId = 2;
            g.unlockedComments["dino_trex"] = 1; g.unlockedComments["dino_brachiosaure"] = 4; g.unlockedComments["dino_velociraptor"] = 2;
            g.lastWorldVariationPlayed[GameWorldID.dinocinq] = 1; g.lastWorldVariationPlayed[GameWorldID.dino] = 3;
            var stats = new StatsWorld(); stats.numberOfStartedGames = 9; stats.numberOfFinishedGames = 7; stats.numberOfFoundAnimals = 60; stats.numberOfFoundVideos = 2;
            g.statsWorlds[GameWorldID.dino] = stats;
            g.statsWorlds[GameWorldID.dinotrois] = new StatsWorld();
            g.isCameraUnlocked[GameWorldID.dinocinq] = true; g.isCameraUnlocked[GameWorldID.dino] = true; g.isCameraUnlocked[GameWorldID.dinodeux] = false;
            g.isAlbumPhotoModified[GameWorldID.dino] = false;
            g.isPuzzleUnlocked[GameWorldID.dinoquatre] = true;

            var shared = new List<SavePhotoTarget>();
            shared.Add(new SavePhotoTarget(CibleDefinitionID.dino_trex, 55.5f, 40.25f, 1.75f));
            var album = new List<SavePhoto>();
            album.Add(Photo(1, SavePhotoType.Photo, CibleDefinitionID.dino_trex, shared, false));
            album.Add(Photo(2, SavePhotoType.Photo, CibleDefinitionID.dino_trex, shared, false));
            album[1].listeAutresCibles.Add(new SavePhotoTarget(CibleDefinitionID.dino_iguanodon, 2f, 1f, 333.5f));
            album.Add(Photo(0, SavePhotoType.Video, CibleDefinitionID.dino_velociraptor, new List<SavePhotoTarget> { new SavePhotoTarget(CibleDefinitionID.dino_velociraptor, 100f, 100f, 0f) }, false));
            g.albumPhotos[GameWorldID.dino] = album;
            g.albumPhotos[GameWorldID.dinodeux] = new List<SavePhoto>();
            var aside = new List<SavePhoto>(600);
            aside.Add(Photo(5, SavePhotoType.Photo, CibleDefinitionID.dino_triceratops, new List<SavePhotoTarget>(), true));
            var vide = new SavePhoto(); vide.isVide = true; aside.Add(vide);
            g.albumPhotosEnAttente[GameWorldID.dino] = aside;
            g.unlockedTargetsList = new List<CibleDefinitionID> { CibleDefinitionID.dino_trex, CibleDefinitionID.dino_velociraptor, CibleDefinitionID.dino_iguanodon };
            g.isTutoCarteDone = true;
            return g;
        }
    }

    public class Describer
    {
        readonly List<object> lists = new List<object>();
        readonly StringBuilder sb = new StringBuilder();

        static string Quoted(string s) { return s == null ? "null" : "\"" + s + "\""; }
        static string Hex(float f) { return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
        static string Bool(bool b) { return b ? "true" : "false"; }
        void Line(string name, string value) { sb.Append(name).Append('=').Append(value).Append('\n'); }

        static List<DictionaryEntry> Sorted(Hashtable table)
        {
            var entries = new List<DictionaryEntry>();
            foreach (DictionaryEntry e in table) entries.Add(e);
            entries.Sort((a, b) => a.Key is string ? string.CompareOrdinal((string)a.Key, (string)b.Key) : ((int)a.Key).CompareTo((int)b.Key));
            return entries;
        }

        string Table(Hashtable table, Func<object, string> value)
        {
            if (table == null) return "null";
            var parts = new List<string>();
            foreach (var e in Sorted(table))
            {
                string key = e.Key is string ? Quoted((string)e.Key) : ((int)e.Key).ToString();
                parts.Add(key + ":" + value(e.Value));
            }
            return "{" + string.Join(",", parts.ToArray()) + "}";
        }

        static string Stats(object o)
        {
            var s = (StatsWorld)o;
            return "[" + s.numberOfStartedGames + "," + s.numberOfFinishedGames + "," + s.numberOfFreeGames + "," + s.numberOfFoundAnimals + "," + s.numberOfFoundQuiz + "," + s.numberOfFoundVideos + "]";
        }

        string Targets(List<SavePhotoTarget> list)
        {
            if (list == null) return "null";
            int index = lists.FindIndex(o => ReferenceEquals(o, list));
            if (index < 0) { index = lists.Count; lists.Add(list); }
            var parts = new List<string>();
            foreach (var t in list) parts.Add("(" + (int)t.target + "," + Hex(t.percentVisibleOnImage) + "," + Hex(t.percentVisibleBounds) + "," + Hex(t.centerToCameraCenterDistance) + ")");
            return "@" + index + "[" + string.Join(",", parts.ToArray()) + "]";
        }

        string Photos(object o)
        {
            var list = (List<SavePhoto>)o;
            if (list == null) return "null";
            var parts = new List<string>();
            foreach (var p in list)
            {
                parts.Add("{id=" + p.id + " type=" + (int)p.type + " mainCible=" + (int)p.mainCible + " externalPhotoID=" + p.externalPhotoID +
                          " isVide=" + Bool(p.isVide) + " isEnAttente=" + Bool(p.isEnAttente) + " x=" + Hex(p.x) + " y=" + Hex(p.y) +
                          " viseur=" + Targets(p.listeCiblesDansViseur) + " autres=" + Targets(p.listeAutresCibles) + "}");
            }
            return "[" + string.Join(",", parts.ToArray()) + "]";
        }

        static string Join<T>(List<T> list, Func<T, string> item)
        {
            if (list == null) return "null";
            var parts = new List<string>();
            foreach (var x in list) parts.Add(item(x));
            return "[" + string.Join(",", parts.ToArray()) + "]";
        }

        public string Game(SaveGame g)
        {
            sb.Append("SaveGame\n");
            Line("languageForInstruction", Quoted(g.languageForInstruction));
            Line("bakLanguageForInstruction", Quoted(g.bakLanguageForInstruction));
            Line("languageForName", Quoted(g.languageForName));
            Line("languageOrderForName", Join(g.languageOrderForName, Quoted));
            Line("difficultyLevel", ((int)g.difficultyLevel).ToString());
            Line("playerName", Quoted(g.playerName));
            Line("playerIconeId", g.playerIconeId.ToString());
            Line("unlockedComments", Table(g.unlockedComments, v => ((int)v).ToString()));
            Line("lastWorldVariationPlayed", Table(g.lastWorldVariationPlayed, v => ((int)v).ToString()));
            Line("statsWorlds", Table(g.statsWorlds, Stats));
            Line("isCameraUnlocked", Table(g.isCameraUnlocked, v => Bool((bool)v)));
            Line("isAlbumPhotoModified", Table(g.isAlbumPhotoModified, v => Bool((bool)v)));
            Line("isAlbumEditionUnlocked", Table(g.isAlbumEditionUnlocked, v => Bool((bool)v)));
            Line("isPuzzleUnlocked", Table(g.isPuzzleUnlocked, v => Bool((bool)v)));
            Line("albumPhotos", Table(g.albumPhotos, Photos));
            Line("albumPhotosEnAttente", Table(g.albumPhotosEnAttente, Photos));
            Line("unlockedTargetsList", Join(g.unlockedTargetsList, c => ((int)c).ToString()));
            Line("isTutoCarteDone", Bool(g.isTutoCarteDone));
            Line("userId", g.userId.ToString());
            Line("lastPhotoId", g.lastPhotoId.ToString());
            Line("donedMissionsList", Join(g.donedMissionsList, i => i.ToString()));
            Line("photoQuality", g.photoQuality.ToString());
            Line("videoQuality", g.videoQuality.ToString());
            Line("gameQuality", g.gameQuality.ToString());
            Line("languageSubtitle", Quoted(g.languageSubtitle));
            Line("numberOfAppLaunch", g.numberOfAppLaunch.ToString());
            return sb.ToString();
        }
    }
}
