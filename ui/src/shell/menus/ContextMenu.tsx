// A context menu of MenuItems at a viewport point: kept inside the window, closed by an outside
// press, Escape or a chosen entry; entries with children open a submenu beside them.
import { ChevronRight } from "lucide-react";
import { createElement, useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { createPortal } from "react-dom";
import { placeBeside } from "../../kit/placement";
import type { MenuItem } from "./menuItem";
import { useDismiss } from "./useDismiss";
import { usePlacedMenu } from "./usePlacedMenu";
import "./menus.css";

const PLACEMENT = { margin: 8, minEdge: 4 };
export const SUBMENU_OPEN_DELAY_MS = 60;
export const SUBMENU_CLOSE_DELAY_MS = 120;

function MenuList({ items, onDone }: { items: MenuItem[]; onDone: () => void }) {
  return (
    <div className="vesk-menu-list">
      {items.map((item, index) => (
        <MenuRow key={index} item={item} onDone={onDone} />
      ))}
    </div>
  );
}

// Beside its entry, 4 px apart and 4 px above it, moved up where it would pass the window's bottom.
const SUBMENU_GAP = 4;
const SUBMENU_MARGIN = 12;

function Submenu({ items, anchor, onDone }: { items: MenuItem[]; anchor: RefObject<HTMLElement | null>; onDone: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  const [spot, setSpot] = useState<{ side: "left" | "right"; top: number } | null>(null);
  useLayoutEffect(() => {
    const node = ref.current;
    const entry = anchor.current?.getBoundingClientRect();
    if (!node || !entry) return;
    const around = { left: entry.left - SUBMENU_GAP, right: entry.right + SUBMENU_GAP, top: entry.top - SUBMENU_GAP, bottom: entry.bottom };
    const placed = placeBeside(around, { width: node.offsetWidth, height: node.offsetHeight }, { width: window.innerWidth, height: window.innerHeight }, SUBMENU_MARGIN);
    // Placed once when it opens: it stays on its side while open.
    setSpot({ side: placed.side, top: placed.y - entry.top });
  }, [anchor]);
  return (
    <div ref={ref} className="vesk-submenu" data-side={spot?.side ?? "right"} role="menu" style={spot ? { top: spot.top } : undefined}>
      <MenuList items={items} onDone={onDone} />
    </div>
  );
}

function MenuRow({ item, onDone }: { item: MenuItem; onDone: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  if (item.type === "separator") return <div className="vesk-menu-separator" role="separator" />;
  if (item.type === "label") return <div className="vesk-menu-label">{item.text}</div>;

  const hasChildren = item.children !== undefined && item.children.length > 0;
  const later = (value: boolean, delay: number) => {
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setOpen(value), delay);
  };

  return (
    <div
      ref={ref}
      className="vesk-menu-row"
      onMouseEnter={hasChildren ? () => later(true, SUBMENU_OPEN_DELAY_MS) : undefined}
      onMouseLeave={hasChildren ? () => later(false, SUBMENU_CLOSE_DELAY_MS) : undefined}
    >
      <button
        type="button"
        role="menuitem"
        className="vesk-menu-button"
        data-open={open || undefined}
        aria-haspopup={hasChildren ? "menu" : undefined}
        aria-expanded={hasChildren ? open : undefined}
        disabled={item.disabled}
        onClick={() => {
          if (hasChildren) return;
          item.action?.();
          onDone();
        }}
      >
        <span className="vesk-menu-icon">{item.icon && createElement(item.icon, { size: 14, "aria-hidden": true })}</span>
        <span className="vesk-menu-text">{item.text}</span>
        {hasChildren ? (
          <ChevronRight size={12} className="vesk-menu-chevron" aria-hidden />
        ) : (
          item.shortcut && <span className="vesk-menu-shortcut">{item.shortcut}</span>
        )}
      </button>
      {hasChildren && open && <Submenu items={item.children!} anchor={ref} onDone={onDone} />}
    </div>
  );
}

export function ContextMenu({ x, y, items, onClose }: { x: number; y: number; items: MenuItem[]; onClose: () => void }) {
  const { ref, left, top, measured } = usePlacedMenu(x, y, PLACEMENT);
  const [shown, setShown] = useState(false);
  useDismiss([ref], onClose);
  useEffect(() => {
    if (!measured) return;
    const frame = requestAnimationFrame(() => setShown(true));
    return () => cancelAnimationFrame(frame);
  }, [measured]);

  return createPortal(
    <div
      ref={ref}
      role="menu"
      className="vesk-context-menu"
      data-shown={shown || undefined}
      style={{ left, top }}
      onContextMenu={(event) => event.preventDefault()}
    >
      <MenuList items={items} onDone={onClose} />
    </div>,
    document.body,
  );
}
