import type { CommandName, Commands, OperationName, ShellOperations } from "./commands";
import { send } from "./transport";

// Commands without arguments may be called with none.
// eslint-disable-next-line @typescript-eslint/no-empty-object-type
type OptionalWhenEmpty<A> = {} extends A ? [args?: A] : [args: A];

/** Calls one of the host's commands; rejects with the host's rejection value. */
export function invoke<K extends CommandName>(
  cmd: K,
  ...args: OptionalWhenEmpty<Commands[K]["args"]>
): Promise<Commands[K]["reply"]> {
  return send(cmd, (args[0] ?? {}) as Record<string, unknown>) as Promise<Commands[K]["reply"]>;
}

/** Calls one of the shell's own operations on the calling window. */
export function operate<K extends OperationName>(
  op: K,
  ...args: OptionalWhenEmpty<ShellOperations[K]["args"]>
): Promise<ShellOperations[K]["reply"]> {
  return send(op, (args[0] ?? {}) as Record<string, unknown>) as Promise<ShellOperations[K]["reply"]>;
}
