" Quilmar in vim and neovim: :QuilmarLookup shows the translations of the word under the
" cursor in a popup (vim) or a floating window (neovim); :QuilmarReplace puts the
" translation in the target language in its place. Both run `quilmar-dict lookup --json`.
"
" Settings (before the plugin loads, or any time):
"   g:quilmar_dict_program  the program to run             (default 'quilmar-dict')
"   g:quilmar_dictionary    a dictionary other than the installed QUILMAR.DCT
"   g:quilmar_source        language of the words, or 'any' (default 'any')
"   g:quilmar_prompt        language of the notes            (default 'en')
"   g:quilmar_target        language :QuilmarReplace writes  (default 'fr')
"   g:quilmar_no_mappings   set it to keep the plugin's mappings out
" Mappings: <Leader>ql looks up, <Leader>qr replaces (<Plug>(QuilmarLookup) and
" <Plug>(QuilmarReplace) for mappings of your own).
if exists('g:loaded_quilmar')
  finish
endif
let g:loaded_quilmar = 1

command! -nargs=? QuilmarLookup call quilmar#lookup(<q-args>)
command! -nargs=? QuilmarReplace call quilmar#replace(<q-args>)

nnoremap <silent> <Plug>(QuilmarLookup) :<C-u>call quilmar#lookup('')<CR>
nnoremap <silent> <Plug>(QuilmarReplace) :<C-u>call quilmar#replace('')<CR>
if !get(g:, 'quilmar_no_mappings', 0)
  if !hasmapto('<Plug>(QuilmarLookup)')
    nmap <Leader>ql <Plug>(QuilmarLookup)
  endif
  if !hasmapto('<Plug>(QuilmarReplace)')
    nmap <Leader>qr <Plug>(QuilmarReplace)
  endif
endif
