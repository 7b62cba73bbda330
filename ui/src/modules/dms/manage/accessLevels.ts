export interface LevelStyle {
  level: string;
  label: string;
  description: string;
  color: string;
  bg: string;
  border: string;
}

export const DMS_PERMISSION_LEVELS: readonly LevelStyle[] = [
  { level: "read", label: "Lire", description: "Ouvrir et consulter", color: "#1e40af", bg: "#dbeafe", border: "#93c5fd" },
  { level: "get", label: "Exporter", description: "Télécharger le fichier", color: "#065f46", bg: "#d1fae5", border: "#6ee7b7" },
  { level: "update", label: "Modifier", description: "Éditer les métadonnées", color: "#92400e", bg: "#fef3c7", border: "#fcd34d" },
  { level: "delete", label: "Supprimer", description: "Supprimer le document", color: "#991b1b", bg: "#fee2e2", border: "#fca5a5" },
  { level: "send", label: "Partager", description: "Envoyer un lien externe", color: "#6b21a8", bg: "#f3e8ff", border: "#c4b5fd" },
];

export const PROFILE_COLORS = ["#3b82f6", "#10b981", "#f59e0b", "#8b5cf6", "#ef4444", "#ec4899", "#06b6d4", "#84cc16"];

export const toggleLevel = (levels: readonly string[], level: string) => (levels.includes(level) ? levels.filter((l) => l !== level) : [...levels, level]);

/** The first letters of the name's words, at most two. */
export const initials = (name: string) =>
  name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]!.toUpperCase())
    .join("");
