import { COLOURS } from "../../../kit/tokens";

export interface LevelStyle {
  level: string;
  label: string;
  description: string;
  color: string;
  bg: string;
  border: string;
}

export const DMS_PERMISSION_LEVELS: readonly LevelStyle[] = [
  { level: "read", label: "Lire", description: "Ouvrir et consulter", color: COLOURS.blue800, bg: COLOURS.blue100, border: COLOURS.blue300 },
  { level: "get", label: "Exporter", description: "Télécharger le fichier", color: COLOURS.emerald800, bg: COLOURS.emerald100, border: COLOURS.emerald300 },
  { level: "update", label: "Modifier", description: "Éditer les métadonnées", color: COLOURS.amber800, bg: COLOURS.amber100, border: COLOURS.amber300 },
  { level: "delete", label: "Supprimer", description: "Supprimer le document", color: COLOURS.red800, bg: COLOURS.red100, border: COLOURS.red300 },
  { level: "send", label: "Partager", description: "Envoyer un lien externe", color: COLOURS.purple800, bg: COLOURS.purple100, border: COLOURS.violet300 },
];

export const PROFILE_COLORS = [COLOURS.blue500, COLOURS.emerald500, COLOURS.amber500, COLOURS.violet500, COLOURS.red500, COLOURS.pink500, COLOURS.cyan500, COLOURS.lime500];

export const toggleLevel = (levels: readonly string[], level: string) => (levels.includes(level) ? levels.filter((l) => l !== level) : [...levels, level]);

/** The first letters of the name's words, at most two. */
export const initials = (name: string) =>
  name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]!.toUpperCase())
    .join("");
