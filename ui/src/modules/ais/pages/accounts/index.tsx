export { default } from "../../books/accounts/AccountsPage";
