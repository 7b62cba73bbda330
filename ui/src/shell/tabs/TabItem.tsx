// One tab of the strip: an anchor to its path, with close button, renaming for custom tabs, and
// its pointer presses handed to the drag.
import { X } from "lucide-react";
import { memo, useCallback, useState, type CSSProperties, type MouseEvent, type PointerEvent } from "react";
import { shownTitle, type Tab } from "./tabModel";
import { TabIcon, tabIcon } from "./tabIcons";
import { followsInWindow } from "./tabLink";
import "../../kit/isolate.css";

export const TAB_TITLE_MAX = 30;

/** What a tab asks of its strip; one object for every tab, the same across renders. */
export interface TabItemActions {
  activate: (path: string) => void;
  /** Navigates to a tab's target, as its link would. */
  follow: (to: string) => void;
  close: (tab: Tab) => void;
  rename: (path: string, title: string) => void;
  openMenu: (tab: Tab, event: MouseEvent) => void;
  pointerDown: (path: string, event: PointerEvent) => void;
  registerNode: (path: string, node: HTMLElement | null) => void;
}

export interface TabItemProps {
  tab: Tab;
  to: string;
  active: boolean;
  groupColor?: string;
  shift: number;
  dragSource: boolean;
  actions: TabItemActions;
}

function RenameInput({ title, onDone }: { title: string; onDone: (title: string | null) => void }) {
  const [text, setText] = useState(title);
  return (
    <input
      className="vesk-tab-rename"
      aria-label="Tab name"
      autoFocus
      maxLength={TAB_TITLE_MAX}
      value={text}
      onFocus={(event) => event.currentTarget.select()}
      onChange={(event) => setText(event.target.value)}
      onClick={(event) => event.preventDefault()}
      onBlur={() => onDone(text)}
      onKeyDown={(event) => {
        if (event.key === "Enter") onDone(text);
        if (event.key === "Escape") onDone(null);
      }}
    />
  );
}

/** Drawn again only when its own props change, so a route change redraws the few tabs it concerns. */
export const TabItem = memo(function TabItem(props: TabItemProps) {
  const { tab, active, groupColor, actions } = props;
  const ref = useCallback((node: HTMLElement | null) => actions.registerNode(tab.path, node), [actions, tab.path]);
  const [renaming, setRenaming] = useState(false);
  const title = shownTitle(tab);
  const hasIcon = tabIcon(tab.icon) !== undefined;
  const pendingCount = tab.notification.status === "pending" ? tab.notification.count : undefined;

  const style: CSSProperties = {
    transform: props.shift ? `translateX(${props.shift}px)` : undefined,
    transition: props.dragSource ? "none" : "transform 180ms cubic-bezier(0.2, 0.8, 0.2, 1)",
    opacity: props.dragSource ? 0.0001 : undefined,
  };
  if (!tab.pinned && active && groupColor) {
    style.boxShadow = `0 0 0 1px ${groupColor}55, 0 0 4px ${groupColor}22`;
  }

  const finishRename = (text: string | null) => {
    setRenaming(false);
    if (text === null) return;
    const trimmed = text.trim();
    if (trimmed !== "" && trimmed !== title) actions.rename(tab.path, trimmed);
  };

  const common = {
    ref,
    // Tab paths are absolute in-app paths and the router has no base name: the path is the address.
    href: props.to,
    style,
    "data-active": active || undefined,
    "data-pinned": tab.pinned || undefined,
    "data-tab-path": tab.path,
    draggable: false,
    onClick: (event: MouseEvent) => {
      actions.activate(tab.path);
      if (!followsInWindow(event)) return;
      event.preventDefault();
      actions.follow(props.to);
    },
    onContextMenu: (event: MouseEvent) => actions.openMenu(tab, event),
    onPointerDown: (event: PointerEvent) => actions.pointerDown(tab.path, event),
    onMouseDown: (event: MouseEvent) => {
      if (event.button === 1) {
        event.preventDefault();
        actions.close(tab);
      }
    },
    // A middle press closes the tab; it must not also open the link elsewhere.
    onAuxClick: (event: MouseEvent) => event.preventDefault(),
  };

  if (tab.pinned) {
    return (
      <a {...common} className="vesk-tab vesk-tab-pinned" title={title} aria-label={title}>
        {groupColor && (
          <span className="vesk-tab-group-bar" style={{ background: groupColor, opacity: active ? 1 : 0.6 }} />
        )}
        {hasIcon ? <TabIcon name={tab.icon} size={14} strokeWidth={active ? 2 : 1.8} aria-hidden /> : <span>{title.charAt(0).toUpperCase()}</span>}
        {pendingCount !== undefined && <span className="vesk-tab-pinned-dot" />}
      </a>
    );
  }

  return (
    <a {...common} className="vesk-tab">
      {groupColor && (
        <span className="vesk-tab-group-marker" style={{ background: groupColor, opacity: active ? 1 : 0.55 }} />
      )}
      {pendingCount !== undefined ? (
        <span className="vesk-tab-count">{pendingCount}</span>
      ) : (
        <span className="vesk-tab-synced-dot" />
      )}
      {renaming ? (
        <RenameInput title={title} onDone={finishRename} />
      ) : (
        <span
          className="vesk-tab-title vesk-cut-name"
          dir="auto"
          title={tab.isCustom ? "Double-click to rename" : title}
          onDoubleClick={(event) => {
            if (!tab.isCustom) return;
            event.preventDefault();
            setRenaming(true);
          }}
        >
          {title}
        </span>
      )}
      <button
        type="button"
        className="vesk-tab-close"
        aria-label="Close"
        data-tab-close
        onClick={(event) => {
          event.preventDefault();
          event.stopPropagation();
          actions.close(tab);
        }}
      >
        <X size={11} aria-hidden />
      </button>
    </a>
  );
});
