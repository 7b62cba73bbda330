// The window's own right-click menu, opened anywhere a page does not handle the right click.
import {
  ArrowLeft,
  ArrowRight,
  Copy,
  Download,
  FileText,
  FolderOpen,
  Plus,
  RefreshCw,
  Route,
  Search,
  Settings,
  Share2,
  Trash2,
  Upload,
} from "lucide-react";
import { useEffect, useState } from "react";
import { ContextMenu } from "./ContextMenu";
import type { MenuItem } from "./menuItem";
import { keepsNativeMenu, menuModules, recentModules, visitPath, type MenuModule } from "./windowMenuRules";

/** The router's navigation: to a path, or a number of steps through the history. */
export interface MenuNavigate {
  (to: string): unknown;
  (delta: number): unknown;
}

export interface GlobalContextMenuProps {
  currentPath: string;
  navigate: MenuNavigate;
  modules?: readonly MenuModule[];
}

function copyAddress(): void {
  navigator.clipboard?.writeText(window.location.href).catch(() => undefined);
}

export function windowMenuItems(
  currentPath: string,
  navigate: GlobalContextMenuProps["navigate"],
  modules: readonly MenuModule[],
  recent: readonly string[],
): MenuItem[] {
  const recentList = recentModules(recent, currentPath, modules);
  const moduleEntry = (module: MenuModule): MenuItem => ({
    text: module.label,
    icon: module.icon,
    action: () => navigate(module.path),
  });
  const moduleItems: MenuItem[] = [
    ...(recentList.length > 0
      ? [{ type: "label", text: "Recent" } as MenuItem, ...recentList.map(moduleEntry), { type: "separator" } as MenuItem]
      : []),
    { type: "label", text: "All" },
    ...modules.filter((module) => module.path !== currentPath).map(moduleEntry),
  ];
  return [
    { type: "label", text: "Actions" },
    { text: "New Entry", icon: Plus, shortcut: "⌘N", action: () => navigate(`${currentPath}?new=entry`) },
    { text: "New Record", icon: FileText, action: () => navigate(`${currentPath}?new=record`) },
    { text: "New Folder", icon: FolderOpen, action: () => navigate(`${currentPath}?new=folder`) },
    { type: "separator" },
    {
      text: "More Actions",
      icon: Share2,
      children: [
        { text: "Copy URL", icon: Copy, shortcut: "⌘⇧C", action: copyAddress },
        { text: "Reload", icon: RefreshCw, shortcut: "⌘R", action: () => window.location.reload() },
        { type: "separator" },
        { text: "Import", icon: Download },
        { text: "Export", icon: Upload },
        { type: "separator" },
        { text: "Delete", icon: Trash2, disabled: true },
      ],
    },
    { type: "separator" },
    { text: "Back", icon: ArrowLeft, shortcut: "⌘[", action: () => navigate(-1) },
    { text: "Forward", icon: ArrowRight, shortcut: "⌘]", action: () => navigate(1) },
    { text: "Modules", icon: Route, children: moduleItems },
    { type: "separator" },
    { text: "Search", icon: Search, shortcut: "⌘K" },
    { text: "Settings", icon: Settings, action: () => navigate("/settings") },
  ];
}

export function GlobalContextMenu({ currentPath, navigate, modules = menuModules }: GlobalContextMenuProps) {
  const [at, setAt] = useState<{ x: number; y: number } | null>(null);
  const [recent, setRecent] = useState<string[]>([]);
  const [seenPath, setSeenPath] = useState<string | null>(null);

  // Recording the visit while rendering keeps the list in step with the path without an extra pass.
  if (seenPath !== currentPath) {
    setSeenPath(currentPath);
    setRecent((list) => visitPath(list, currentPath));
  }

  useEffect(() => {
    const onContextMenu = (event: MouseEvent) => {
      if (keepsNativeMenu(event.target)) return;
      event.preventDefault();
      setAt({ x: event.clientX, y: event.clientY });
    };
    document.addEventListener("contextmenu", onContextMenu);
    return () => document.removeEventListener("contextmenu", onContextMenu);
  }, []);

  if (!at) return null;
  return (
    <ContextMenu
      key={`${at.x},${at.y}`}
      x={at.x}
      y={at.y}
      items={windowMenuItems(currentPath, navigate, modules, recent)}
      onClose={() => setAt(null)}
    />
  );
}
