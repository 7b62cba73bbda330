// Icon keys of the places tree as icons of the kit; an unknown key falls back per level.
import {
  Archive,
  BookOpen,
  Boxes,
  Briefcase,
  Cloud,
  Cpu,
  Database,
  Folder,
  FolderArchive,
  FolderClosed,
  FolderCode,
  FolderCog,
  FolderDot,
  FolderGit2,
  FolderHeart,
  FolderInput,
  FolderKanban,
  FolderLock,
  FolderOutput,
  FolderSearch,
  HardDrive,
  Layers,
  LayoutGrid,
  Network,
  Server,
  Shield,
  Usb,
  type LucideIcon,
} from "lucide-react";

const ICONS: Record<string, LucideIcon> = {
  Archive,
  BookOpen,
  Boxes,
  Briefcase,
  Cloud,
  Cpu,
  Database,
  Folder,
  FolderArchive,
  FolderClosed,
  FolderCode,
  FolderCog,
  FolderDot,
  FolderGit2,
  FolderHeart,
  FolderInput,
  FolderKanban,
  FolderLock,
  FolderOutput,
  FolderSearch,
  HardDrive,
  Layers,
  LayoutGrid,
  Network,
  Server,
  Shield,
  Usb,
};

export type PlaceIconFallback = "Cloud" | "Folder" | "FolderClosed";

export function PlaceIcon({ name, fallback, size }: { name: string; fallback: PlaceIconFallback; size: number }) {
  const Icon = ICONS[Object.hasOwn(ICONS, name) ? name : fallback]!;
  return <Icon size={size} />;
}
