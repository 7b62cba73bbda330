// The frame shared by the two tab menus: drawn above everything at the pointer, kept inside the
// window, closed by an outside press or Escape from 10 ms after opening.
import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { useDismiss } from "../menus/useDismiss";
import { usePlacedMenu } from "../menus/usePlacedMenu";

const PLACEMENT = { margin: 6 };

export function TabMenuFrame(props: { x: number; y: number; width: number; label: string; onClose: () => void; children: ReactNode }) {
  const { ref, left, top, measured } = usePlacedMenu(props.x, props.y, PLACEMENT);
  useDismiss([ref], props.onClose, 10);
  return createPortal(
    <div
      ref={ref}
      role="menu"
      aria-label={props.label}
      className="vesk-tab-menu"
      style={{ left, top, width: props.width, visibility: measured ? "visible" : "hidden" }}
      onContextMenu={(event) => {
        event.preventDefault();
        event.stopPropagation();
      }}
    >
      {props.children}
    </div>,
    document.body,
  );
}

export function TabMenuEntry(props: {
  label: string;
  Icon?: LucideIcon;
  danger?: boolean;
  disabled?: boolean;
  checked?: boolean;
  marker?: ReactNode;
  onChoose: () => void;
}) {
  const { Icon } = props;
  return (
    <button
      type="button"
      role="menuitem"
      className="vesk-tab-menu-entry"
      data-danger={props.danger || undefined}
      disabled={props.disabled}
      aria-checked={props.checked}
      onClick={props.onChoose}
    >
      <span className="vesk-tab-menu-icon">{props.marker ?? (Icon && <Icon size={14} aria-hidden />)}</span>
      <span className="vesk-tab-menu-text">{props.label}</span>
      {props.checked && <span aria-hidden>✓</span>}
    </button>
  );
}

export const TabMenuSeparator = () => <div className="vesk-tab-menu-separator" role="separator" />;

export const TabMenuCaption = ({ text }: { text: string }) => <div className="vesk-tab-menu-caption">{text}</div>;
