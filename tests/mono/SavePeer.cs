// The save classes as the platform's own serializer sees them, to check our files against it.
//   mono Convoy.exe dump FILE    prints the record in FILE as one JSON line
//   mono Convoy.exe write FILE   writes a sample record to FILE and prints it as one JSON line
// Built as Convoy.exe, version 1.0.0.0, so that it is the library our save streams name.

using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class Chapters {
  public bool isUnlock;
  public int unlockLevels;
}

[Serializable]
public class PlayerGun {
  public bool isUnlock;
  public int Ammo;
}

[Serializable]
public class GameData {
  public bool isFirstTime;
  public bool isUnlimitedAmmo;
  public int coins;
  public Chapters[] chapters;
  public int continuesDaysPlaying;
  public PlayerGun[] Guns;
}

public static class SavePeer {
  static string Bool(bool b) { return b ? "true" : "false"; }
  static string Int(int i) { return i.ToString(CultureInfo.InvariantCulture); }

  static string Json(GameData d) {
    var sb = new StringBuilder();
    sb.Append("{\"isFirstTime\":").Append(Bool(d.isFirstTime));
    sb.Append(",\"isUnlimitedAmmo\":").Append(Bool(d.isUnlimitedAmmo));
    sb.Append(",\"coins\":").Append(Int(d.coins));
    sb.Append(",\"chapters\":");
    if (d.chapters == null) {
      sb.Append("null");
    } else {
      sb.Append("[");
      for (int i = 0; i < d.chapters.Length; i++) {
        if (i > 0) sb.Append(",");
        var c = d.chapters[i];
        if (c == null) sb.Append("null");
        else sb.Append("{\"isUnlock\":").Append(Bool(c.isUnlock)).Append(",\"unlockLevels\":").Append(Int(c.unlockLevels)).Append("}");
      }
      sb.Append("]");
    }
    sb.Append(",\"continuesDaysPlaying\":").Append(Int(d.continuesDaysPlaying));
    sb.Append(",\"Guns\":");
    if (d.Guns == null) {
      sb.Append("null");
    } else {
      sb.Append("[");
      for (int i = 0; i < d.Guns.Length; i++) {
        if (i > 0) sb.Append(",");
        var g = d.Guns[i];
        if (g == null) sb.Append("null");
        else sb.Append("{\"isUnlock\":").Append(Bool(g.isUnlock)).Append(",\"Ammo\":").Append(Int(g.Ammo)).Append("}");
      }
      sb.Append("]");
    }
    return sb.Append("}").ToString();
  }

  static Chapters Chapter(bool unlock, int levels) {
    var c = new Chapters();
    c.isUnlock = unlock;
    c.unlockLevels = levels;
    return c;
  }

  static PlayerGun Gun(bool unlock, int ammo) {
    var g = new PlayerGun();
    g.isUnlock = unlock;
    g.Ammo = ammo;
    return g;
  }

  // Every shape the writer has: both classes more than once, single nulls, null runs on both sides
  // of each encoding switch, extremes.
  static GameData Sample() {
    var d = new GameData();
    d.isFirstTime = true;
    d.isUnlimitedAmmo = true;
    d.coins = -123456;
    d.chapters = new Chapters[] { Chapter(true, 3), null, null, Chapter(false, -1) };
    d.continuesDaysPlaying = 42;
    // Null runs of 300, 1, 255, 256 and 2 between the guns.
    d.Guns = new PlayerGun[1 + 300 + 1 + 1 + 1 + 255 + 1 + 256 + 1 + 2];
    d.Guns[0] = Gun(true, 120);
    d.Guns[301] = Gun(false, int.MaxValue);
    d.Guns[303] = Gun(true, int.MinValue);
    d.Guns[559] = Gun(false, 0);
    d.Guns[816] = Gun(true, 1);
    return d;
  }

  public static int Main(string[] args) {
    if (args.Length != 2 || (args[0] != "dump" && args[0] != "write")) {
      Console.Error.WriteLine("usage: SavePeer dump|write FILE");
      return 2;
    }
    try {
      if (args[0] == "write") {
        var sample = Sample();
        using (var stream = File.Create(args[1])) new BinaryFormatter().Serialize(stream, sample);
        Console.WriteLine(Json(sample));
        return 0;
      }
      object root;
      using (var stream = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(stream);
      var data = root as GameData;
      if (data == null) {
        Console.Error.WriteLine("not a GameData record");
        return 3;
      }
      Console.WriteLine(Json(data));
      return 0;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
